#pragma once
// One mouth of a teleport pair: bodies, the rocket and laser beams that enter it come out of
// its partner.

#include "platform/scene/Component.h"

class Collider2D;
class Transform;

class Teleport : public Component {
 public:
  Teleport* other = nullptr;           // the partner mouth
  Transform* outPos = nullptr;         // where bodies and the rocket come out of this mouth
  Transform* outPosLaser = nullptr;    // where a laser beam comes out of this mouth
  Collider2D* colliderBase = nullptr;  // the mouth's colliders, switched off while blocked
  Collider2D* colliderSelf = nullptr;
  bool isBlock = false;                // arrivals are ignored
  float blockTimer = 0.0f;             // seconds left blocked
};
