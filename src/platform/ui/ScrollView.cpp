/*
 * Keeps the scroll offset between zero and the largest offset while a finger drags it or it
 * coasts. Drag moves the offset at once and adds up the movement; Update turns that sum into a
 * velocity while dragging, and spends the velocity after EndDrag. A fraction set from code is
 * remembered separately and applied again by FitViewport until a drag or ScrollTo drops it.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/UIRect.h"

namespace {
constexpr float kCoastDecayPerSecond = 4.0f;  // velocity falls by e every quarter second
constexpr float kStopSpeed = 5.0f;            // canvas units per second
constexpr float kMaxCoastSpeed = 6000.0f;
}  // namespace

Vector2 ScrollView::MaxOffset() const {
  const UIRect* viewport = gameObject().GetComponent<UIRect>();
  const Vector2 view = viewport ? viewport->size : Vector2{};
  return {horizontal ? std::max(0.0f, contentSize.x - view.x) : 0.0f,
          vertical ? std::max(0.0f, contentSize.y - view.y) : 0.0f};
}

Vector2 ScrollView::Clamped(Vector2 offset) const {
  const Vector2 most = MaxOffset();
  return {std::clamp(offset.x, 0.0f, most.x), std::clamp(offset.y, 0.0f, most.y)};
}

void ScrollView::ScrollTo(Vector2 offset) {
  scrollOffset = Clamped(offset);
  velocity_ = {};
  heldVertical_.reset();
}

float ScrollView::VerticalNormalizedPosition() const {
  if (heldVertical_) return *heldVertical_;
  const float most = MaxOffset().y;
  return most > 0.0f ? 1.0f - scrollOffset.y / most : 1.0f;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  // Stops any coasting. It also clears the held fraction, so it has to come before the new one is
  // stored.
  ScrollTo(scrollOffset);
  heldVertical_ = std::clamp(position, 0.0f, 1.0f);
  FitViewport();
}

void ScrollView::FitViewport() {
  // Fraction 1 is the top, where the offset is 0: with 600 to scroll, 0.25 gives 450.
  if (heldVertical_) scrollOffset.y = (1.0f - *heldVertical_) * MaxOffset().y;
  scrollOffset = Clamped(scrollOffset);
}

void ScrollView::BeginDrag(Vector2 canvasPosition) {
  dragging_ = true;
  heldVertical_.reset();
  last_ = canvasPosition;
  velocity_ = {};
  movedThisFrame_ = {};
}

void ScrollView::Drag(Vector2 canvasPosition) {
  if (!dragging_) return;
  const Vector2 delta = canvasPosition - last_;
  last_ = canvasPosition;
  // Content follows the finger: up raises the offset, left raises it horizontally.
  const Vector2 move{horizontal ? -delta.x : 0.0f, vertical ? delta.y : 0.0f};
  const Vector2 before = scrollOffset;
  scrollOffset = Clamped(scrollOffset + move);
  // Counts the movement left after clamping, so pulling against an end builds up no speed. Several
  // drags between two updates add up.
  movedThisFrame_ += scrollOffset - before;
}

void ScrollView::EndDrag() { dragging_ = false; }

void ScrollView::Update() {
  const float dt = static_cast<float>(Time::unscaledDeltaTime());
  if (dt <= 0.0f) return;
  if (dragging_) {
    // Smoothed so that one uneven frame does not decide the flick.
    const Vector2 measured = movedThisFrame_ / dt;
    // A finger at rest halves the velocity each update, so pausing before letting go leaves little
    // or no coasting.
    velocity_ = velocity_ * 0.5f + measured * 0.5f;
    velocity_ = {std::clamp(velocity_.x, -kMaxCoastSpeed, kMaxCoastSpeed),
                 std::clamp(velocity_.y, -kMaxCoastSpeed, kMaxCoastSpeed)};
    movedThisFrame_ = {};
    return;
  }
  if (velocity_.SqrMagnitude() < kStopSpeed * kStopSpeed) {
    velocity_ = {};
    return;
  }
  const Vector2 wanted = scrollOffset + velocity_ * dt;
  scrollOffset = Clamped(wanted);
  // Hitting an end stops that axis.
  if (scrollOffset.x != wanted.x) velocity_.x = 0.0f;
  // The comparison works because clamping returns an offset within range unchanged.
  if (scrollOffset.y != wanted.y) velocity_.y = 0.0f;
  // The exponential makes the decay depend on elapsed time: two steps of 0.01 s slow it as much as
  // one of 0.02 s.
  velocity_ = velocity_ * std::exp(-kCoastDecayPerSecond * dt);
}
