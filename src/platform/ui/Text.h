#pragma once
// A text label with rich text: "<br>" breaks the line, "<sprite=N>" shows icon N of the label's
// sprite asset inline at the text's height, "<color=#RRGGBB>…</color>" colours a run, and
// "<b>…</b>" makes it bold. Lines longer than the UIRect's width wrap at blanks when `wrap` is set.
// Text that would spill out of the UIRect is drawn smaller, so that it fits.

#include <string>

#include "platform/render/Renderer.h"
#include "platform/ui/Sprite.h"

class Text : public Renderer {
 public:
  Text() { space = RenderSpace::Interface; }

  std::string text;
  float fontSize = 48.0f;  // canvas units
  Color color;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool wrap = false;
  Color outlineColor{0, 0, 0, 0};  // drawn behind the text when its alpha is above 0
  const SpriteAsset* sprites = nullptr;

  void SetText(std::string value) { text = std::move(value); }
  // `fontSize`, or less when the text at that size would not fit its box.
  float FittedFontSize(RenderContext& context) const;
  void Draw(RenderContext& context) const override;
};
