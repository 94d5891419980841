/*
 * Opens the first haptic device SDL lists and plays one fixed rumble on it per Vibrate call; if a
 * step fails, the caller gets Null() instead. The returned object owns the device handle and one
 * reference on SDL's haptic subsystem.
 */
#include <SDL.h>

#include "platform/Haptics.h"
#include "platform/Log.h"

namespace {

class RumbleHaptics final : public Haptics {
 public:
  static constexpr float kStrength = 0.75f;
  static constexpr Uint32 kMilliseconds = 200;

  explicit RumbleHaptics(SDL_Haptic* haptic) : haptic_(haptic) {}
  ~RumbleHaptics() override {
    // The device goes first, because it belongs to the subsystem that the next line shuts down.
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  RumbleHaptics(const RumbleHaptics&) = delete;
  RumbleHaptics& operator=(const RumbleHaptics&) = delete;

  void Vibrate() override { SDL_HapticRumblePlay(haptic_, kStrength, kMilliseconds); }

 private:
  SDL_Haptic* haptic_;
};

}  // namespace

std::unique_ptr<Haptics> Haptics::Open() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log::Info("vibration: unavailable ({})", SDL_GetError());
    return Null();
  }
  SDL_Haptic* haptic = SDL_NumHaptics() > 0 ? SDL_HapticOpen(0) : nullptr;
  if (haptic && SDL_HapticRumbleInit(haptic) == 0) {
    Log::Info("vibration: rumble on \"{}\"", SDL_HapticName(0));
    return std::make_unique<RumbleHaptics>(haptic);
  }
  // A device that opened but cannot rumble ends up here and still has to be closed.
  if (haptic) SDL_HapticClose(haptic);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  Log::Info("vibration: no rumble device");
  return Null();
}
