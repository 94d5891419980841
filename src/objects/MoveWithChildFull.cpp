/*
 * Moves the object back and forth between two points fixed in Start, which orders them so that
 * Arrived can test with >= or <= by direction; Update steps, tests, then pauses and turns.
 */
#include "objects/MoveWithChildFull.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

void MoveWithChildFull::Start() {
  dir = 1;
  a_ = transform().position();
  b_ = gameObject().children().empty() ? a_ : gameObject().children().front()->transform().position();
  // After the swap the object stands at b_, so dir becomes 0 and the first leg still leads to the
  // child.
  if (a_.y > b_.y || a_.x > b_.x) {
    std::swap(a_, b_);
    dir = 0;
  }
}

bool MoveWithChildFull::Arrived(Vector2 position) const {
  const bool toB = dir == 1;
  if (a_.x == b_.x) return toB ? position.y >= b_.y : position.y <= a_.y;
  if (a_.y == b_.y) return toB ? position.x >= b_.x : position.x <= a_.x;
  return position == (toB ? b_ : a_);
}

void MoveWithChildFull::Update() {
  const float dt = static_cast<float>(Time::deltaTime());
  if (pause_ > 0) {
    pause_ -= dt;
    return;
  }
  const Vector2 position = Vector2::MoveTowards(transform().position(), dir == 1 ? b_ : a_, speed * dt);
  transform().SetPosition(position);
  if (Arrived(position)) {
    pause_ = delayTime;
    dir = dir == 1 ? 0 : 1;
  }
}
