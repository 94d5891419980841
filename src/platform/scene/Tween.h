#pragma once
// Tweens as timed sequences: each runs inside a Sequence (co_await it, or start it on a
// component) and moves a value frame by frame along an easing curve from tweeny.

#include <functional>

#include "platform/Vector2.h"
#include "platform/scene/Sequence.h"

class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, OutCubic, InOutSine };
enum class TweenClock { Game, Real };

// The eased fraction for a linear fraction t in 0 … 1.
float Eased(Ease ease, float t);

// Moves the transform's world position to `target` over `seconds`.
Sequence MoveTo(Transform& transform, Vector2 target, double seconds, Ease ease = Ease::OutQuad,
                TweenClock clock = TweenClock::Game);
// Calls `apply` every frame with the eased fraction, ending with exactly 1.
Sequence TweenValue(double seconds, Ease ease, TweenClock clock, std::function<void(float)> apply);
