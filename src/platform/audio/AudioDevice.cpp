/*
 * Provides the device for running without sound: each player it creates is a SilentAudioPlayer,
 * and no audio library is touched.
 */
#include "platform/audio/AudioDevice.h"

namespace {

class NullAudioDevice final : public AudioDevice {
 public:
  std::unique_ptr<AudioPlayer> CreatePlayer() override { return std::make_unique<SilentAudioPlayer>(); }
  std::string_view kind() const override { return "null"; }
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Null() { return std::make_unique<NullAudioDevice>(); }
