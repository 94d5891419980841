#pragma once
// Opacity for an object and everything under it (multiplied down nested groups), and whether the
// group takes pointer presses at all.

#include "platform/scene/Component.h"

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
};
