#pragma once
// What the physics layer hands to game code: contact notices and ray-cast results.

#include "platform/Vector2.h"

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
  Vector2 point;            // world position
  Vector2 normal;           // unit vector from the other collider towards the receiving one
  float separation = 0.0f;  // negative while the shapes overlap
};

// One contact as seen by the receiving component. On exit, contactCount is 0 and the velocity
// is zero.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other object's collider
  Collider2D* otherCollider = nullptr;  // the receiving object's own collider
  GameObject* gameObject = nullptr;     // the object of `collider`
  Rigidbody2D* rigidbody = nullptr;     // the body of `collider`, or nullptr for a static collider
  // Velocity of the other collider minus that of the receiving one at the first contact point,
  // taken when the contact began (enter) or after the step (stay).
  Vector2 relativeVelocity;
  ContactPoint2D contacts[2];
  int contactCount = 0;
};

// The first collider that a ray met; converts to false when it met nothing.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vector2 point;        // world position of the hit
  Vector2 normal;       // surface normal at the hit, facing the ray
  float distance = 0.0f;  // from the ray's origin, world units
  float fraction = 0.0f;  // distance over the ray's length

  explicit operator bool() const { return collider != nullptr; }
};
