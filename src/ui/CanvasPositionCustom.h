#pragma once
// Places an interface object for tall (narrower than 9:16) or other screens: at start its
// anchored position is the 9:19 or the 9:16 one.

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class CanvasPositionCustom : public Component {
 public:
  Vector2 pos9_16;
  Vector2 pos9_19;

  void Start() override;
};
