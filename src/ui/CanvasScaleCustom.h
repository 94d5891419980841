#pragma once
// Adapts an interface object to tall (narrower than 9:16) and other screens: at start it takes
// the 9:19 or the 9:16 scale, and with `bChangePosition` the matching anchored position.

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class CanvasScaleCustom : public Component {
 public:
  Vector2 scale9_16{1, 1};
  Vector2 scale9_19{1, 1};
  Vector2 pos9_16;
  Vector2 pos9_19;
  bool bChangePosition = false;

  void Start() override;
};
