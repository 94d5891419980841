/*
 * Counts a timer down each frame and, once it runs out, picks a new wait and a random variation
 * for the animator. Without an animator nothing happens.
 */
#include "objects/ChangeAnimation.h"

#include "platform/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/StateAnimator.h"

namespace {
constexpr float kShortestWait = 6.0f;  // game seconds between changes
constexpr float kLongestWait = 12.0f;
constexpr int kVariations = 12;
}  // namespace

void ChangeAnimation::Start() {
  if (!animator) animator = gameObject().GetComponent<StateAnimator>();
}

void ChangeAnimation::Update() {
  if (!animator) return;
  if (timer > 0.0f) {
    timer -= static_cast<float>(Time::deltaTime());
    // Lowers the flag raised by the previous pick.
    animator->SetBool("isChange", false);
    return;
  }
  Random& random = Engine::Current().random();
  // A random value of 0.5 gives 6 + 0.5 * 6 = 9 seconds.
  timer = kShortestWait + random.Value() * (kLongestWait - kShortestWait);
  curIndex = random.Between(1, kVariations);
  animator->SetInteger("index", curIndex);
  animator->SetBool("isChange", true);
}
