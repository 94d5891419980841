#pragma once
// The player's sound, music and vibration switches in the preference store
// ("Sound", "Music", "Vibrate": 1 means on).

class SoundSettings {
 public:
  // First run after installation: everything on.
  static void FirstInit();
};
