#pragma once
// Keeps its object at the position and facing of another transform, every physics step.

#include "platform/scene/Component.h"

class FollowTrans : public Component {
 public:
  Transform* transFollow = nullptr;

  void FixedUpdate() override;
};
