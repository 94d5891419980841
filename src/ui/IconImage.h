#pragma once
// A picture drawn centred on its object at a fixed size, for interface objects that code moves
// around (flying coins) rather than the layout placing them.

#include "platform/render/Renderer.h"
#include "platform/ui/Sprite.h"

class IconImage : public Renderer {
 public:
  IconImage() { space = RenderSpace::Interface; }

  const Sprite* sprite = nullptr;
  Vector2 size{80.0f, 80.0f};  // canvas units
  Color color;  // tint

  void Draw(RenderContext& context) const override;
};
