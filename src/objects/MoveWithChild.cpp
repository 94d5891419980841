/*
 * Moves an object back and forth between two points fixed at start, with a countdown that holds it
 * at each end.
 */
#include "objects/MoveWithChild.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

void MoveWithChild::Start() {
  a_ = transform().position();
  const Vector2 c = gameObject().children().empty() ? a_ : gameObject().children().front()->transform().position();
  // With A at x = 1 and the child at x = 3, B lies at x = 5.
  b_ = {2 * c.x - a_.x, c.y};
  // Update's arrival tests need A on the left; after the swap, dir 0 still heads for the mirrored
  // point first.
  if ((a_.x != b_.x && b_.x < a_.x) || (a_.x == b_.x && c.y > a_.y)) {
    std::swap(a_, b_);
    dir = 0;
  }
}

void MoveWithChild::Update() {
  const float dt = static_cast<float>(Time::deltaTime());
  if (pause_ > 0) {
    pause_ -= dt;
    return;
  }
  const Vector2 position = transform().position();
  const bool toB = dir == 1;
  if (toB ? position.x >= b_.x : position.x <= a_.x) {
    pause_ = timeDelay;
    dir = toB ? 0 : 1;
    return;
  }
  transform().SetPosition(Vector2::MoveTowards(position, toB ? b_ : a_, moveStep * dt));
}
