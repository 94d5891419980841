#pragma once
// A horizontal patrol between its own start A and the point B mirrored through its first
// child's start C (B = 2·C.x − A.x at C's height), pausing at each end. Only x is tested, so a
// vertical layout never moves.

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class MoveWithChild : public Component {
 public:
  float moveStep = 2.0f;   // world units per second
  float timeDelay = 1.0f;  // seconds of pause at each end
  int dir = 1;             // 1: toward B, 0: toward A

  void Start() override;
  void Update() override;

 private:
  Vector2 a_, b_;
  float pause_ = 0.0f;
};
