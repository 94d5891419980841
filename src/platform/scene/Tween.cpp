/*
 * Drives a value along an easing curve, one call per frame, from inside a coroutine. MoveTo awaits
 * TweenValue as a nested sequence, and TweenValue gets each fraction from Eased.
 */
#include "platform/scene/Tween.h"

#include <algorithm>
#include <cstdint>

#include <tweeny/easing.h>

#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

float Eased(Ease ease, float t) {
  // Only the input is clamped; OutBack still rises above 1 before it settles.
  t = std::clamp(t, 0.0f, 1.0f);
  // tweeny easings map (position, start, end) to a value.
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return tweeny::easing::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return tweeny::easing::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return tweeny::easing::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::OutBack: return tweeny::easing::backOut.run(t, 0.0f, 1.0f);
    case Ease::OutCubic: return tweeny::easing::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return tweeny::easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
  }
  return t;
}

Sequence TweenValue(double seconds, Ease ease, TweenClock clock, std::function<void(float)> apply) {
  double elapsed = 0.0;
  // A duration of zero or less skips the loop, and with it the division, and applies 1 at once.
  // One second at 0.25 s per frame applies the fractions 0, 0.25, 0.5 and 0.75 before the final 1.
  while (elapsed < seconds) {
    apply(Eased(ease, static_cast<float>(elapsed / seconds)));
    co_await NextFrame();
    elapsed += clock == TweenClock::Game ? Time::deltaTime() : Time::unscaledDeltaTime();
  }
  apply(1.0f);
}

Sequence MoveTo(Transform& transform, Vector2 target, double seconds, Ease ease, TweenClock clock) {
  // Read when the sequence first runs, not when MoveTo is called. The transform is held by
  // reference and must outlive the tween.
  const Vector2 start = transform.position();
  co_await TweenValue(seconds, ease, clock,
                      [&transform, start, target](float t) { transform.SetPosition(start + (target - start) * t); });
}
