#pragma once
// The sound output. Open() starts SDL_mixer on the sound card; without one (a server, CI) it
// retries on SDL's silent "dummy" driver, and failing that returns a null device that accepts
// every call and plays nothing. Tests and headless runs use Null() directly.

#include <memory>
#include <string_view>

#include "platform/audio/AudioPlayer.h"

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // A new voice with its own reserved channel.
  virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
  // "mixer", "dummy" or "null": which output is in use.
  virtual std::string_view kind() const = 0;

  static std::unique_ptr<AudioDevice> Open();
  static std::unique_ptr<AudioDevice> Null();
};
