#pragma once
// A filled picture on the interface: a sprite, or a plain (rounded) rectangle or circle in a
// colour, optionally only partly filled. Fills its object's UIRect.

#include "platform/render/Renderer.h"
#include "platform/ui/Sprite.h"

class Image : public Renderer {
 public:
  enum class Shape { Rectangle, RoundedRectangle, Circle };
  enum class FillMethod { Horizontal, Vertical, Radial };

  Image() { space = RenderSpace::Interface; }

  Color color;
  const Sprite* sprite = nullptr;  // when set, painted instead of the shape
  Shape shape = Shape::Rectangle;
  float cornerRadius = 24.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // 0 to 1: how much of the picture shows (left or bottom first, or clockwise from the top)
  // Blocks pointer presses from reaching what is drawn beneath it.
  bool raycastTarget = false;

  // Sizes the object's UIRect to the sprite's natural size.
  void SetNativeSize();
  void Draw(RenderContext& context) const override;
};
