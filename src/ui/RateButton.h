#pragma once
// One star of the rate panel.

#include "platform/scene/Component.h"

class Image;
struct Sprite;

class RateButton : public Component {
 public:
  Image* img = nullptr;  // may be absent

  // Shows `sprite` at its natural size.
  void ChangeSprite(const Sprite& sprite);
};
