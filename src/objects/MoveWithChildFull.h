#pragma once
// A patrol between its own start A and its first child's start B, horizontal or vertical,
// pausing at each end. A diagonal path arrives on reaching an end point (the rule of
// horizontal and vertical paths, which tests one coordinate only, would never end it).

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class MoveWithChildFull : public Component {
 public:
  float speed = 2.0f;      // world units per second
  float delayTime = 1.0f;  // seconds of pause at each end
  int dir = 1;             // 1: toward B, 0: toward A

  void Start() override;
  void Update() override;

 private:
  bool Arrived(Vector2 position) const;

  Vector2 a_, b_;
  float pause_ = 0.0f;
};
