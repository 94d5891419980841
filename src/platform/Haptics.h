#pragma once
// The device's vibration: one default pulse on request. Open() uses SDL's rumble on the first
// haptic device when there is one; otherwise (and from Null()) a pulse does nothing.

#include <memory>

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Vibrate() = 0;

  static std::unique_ptr<Haptics> Open();
  static std::unique_ptr<Haptics> Null();
};
