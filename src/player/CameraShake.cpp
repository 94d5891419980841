/*
 * Offsets this object's local position at random until the requested time is used up, then puts it
 * back and tells the listeners. The static handles forward to the registered instance, whose Shake
 * starts ShakeIE as a sequence. isShaking is the gate between them: ShakeIE raises it, and Shake
 * starts no second sequence while it is up.
 */
#include "player/CameraShake.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

CameraShake* CameraShake::instance = nullptr;
std::map<int, std::function<void()>> CameraShake::onShakeDone_;
int CameraShake::nextListenerId_ = 1;

void CameraShake::Awake() {
  if (!instance) instance = this;
}

void CameraShake::OnDestroy() {
  if (instance == this) instance = nullptr;
}

int CameraShake::AddShakeDoneListener(std::function<void()> listener) {
  // Ids count up and are not reused, and the map is ordered by id, so listeners run in the order
  // they were added.
  onShakeDone_[nextListenerId_] = std::move(listener);
  return nextListenerId_++;
}

void CameraShake::RemoveShakeDoneListener(int id) { onShakeDone_.erase(id); }

void CameraShake::ShakeHandle(float shakeMagnitude, float shakeDuration) {
  if (instance) instance->Shake(shakeMagnitude, shakeDuration);
}

void CameraShake::StopShakeHandle() {
  if (instance) instance->StopShake();
}

void CameraShake::Shake(float shakeMagnitude, float shakeDuration) {
  if (isShaking) {
    // Recorded only: the running shake keeps its own strength and length.
    magnitude = shakeMagnitude * 1.5f;
    duration = shakeDuration * 2.0f;
    return;
  }
  magnitude = shakeMagnitude;
  duration = shakeDuration;
  running_ = StartSequence(ShakeIE(shakeMagnitude, shakeDuration));
}

void CameraShake::StopShake() {
  StopSequence(running_);
  isShaking = false;
}

Sequence CameraShake::ShakeIE(float shakeMagnitude, float shakeDuration) {
  isShaking = true;
  Transform& shaken = transform();
  // Each offset is taken from this saved position, so the offsets do not add up and the object
  // does not drift.
  const Vector2 rest = shaken.localPosition;
  Random& random = Engine::Current().random();
  double elapsed = 0.0;
  while (elapsed < shakeDuration) {
    // Maps a random 0.25 to -0.5; with a magnitude of 0.4 the offset is -0.2.
    const float r1 = random.Value() * 2.0f - 1.0f;
    const float r2 = random.Value() * 2.0f - 1.0f;
    shaken.localPosition = rest + Vector2{r1 * shakeMagnitude, r2 * shakeMagnitude};
    elapsed += Time::unscaledDeltaTime();
    co_await WaitForSecondsRealtime(0.02);
  }
  shaken.localPosition = rest;
  // Cleared before the listeners run, so that one of them can start a new shake.
  isShaking = false;
  // Copied: a listener may remove itself.
  const auto listeners = onShakeDone_;
  for (const auto& [id, listener] : listeners) listener();
}
