#pragma once
// Picks a character's next idle variation now and then: every 6 to 12 seconds it sets the
// animator's "index" to a variation from 1 to 12 and raises "isChange" for one frame, which the
// animator's transitions turn into a clip.

#include "platform/scene/Component.h"

class StateAnimator;

class ChangeAnimation : public Component {
 public:
  StateAnimator* animator = nullptr;  // the object's own when unset
  float timer = 5.0f;                 // game seconds to the next change
  int curIndex = 0;                   // the variation picked last, 1 to 12; 0 before the first

  void Start() override;
  void Update() override;
};
