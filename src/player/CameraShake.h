#pragma once
// Shakes its own transform for explosions, in real time so that a shake ends even while the
// game is paused. Reached through `instance` (the first one wins).

#include <functional>
#include <map>

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class CameraShake : public Component {
 public:
  static CameraShake* instance;

  bool isShaking = false;
  float magnitude = 0.0f;  // world units of the largest offset
  float duration = 0.0f;   // seconds

  // Raised when a shake has ended and the transform is back at rest.
  static int AddShakeDoneListener(std::function<void()> listener);
  static void RemoveShakeDoneListener(int id);

  // Static entry points, ignored without a shake object.
  static void ShakeHandle(float shakeMagnitude, float shakeDuration);
  static void StopShakeHandle();

  // A request while a shake runs leaves the running shake as it is.
  void Shake(float shakeMagnitude, float shakeDuration);
  void StopShake();

  void Awake() override;
  void OnDestroy() override;

 private:
  Sequence ShakeIE(float shakeMagnitude, float shakeDuration);

  SequenceId running_;
  static std::map<int, std::function<void()>> onShakeDone_;
  static int nextListenerId_;
};
