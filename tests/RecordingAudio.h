#pragma once
// Audio stand-ins for tests: a player that remembers every call, a device that makes such
// players, and the game's clip names with tiny clips, so that sound tests need no real synthesis.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundBank.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

// A player that remembers every call, with the game time of each volume change.
class RecordingPlayer final : public SilentAudioPlayer {
 public:
  struct VolumeStep {
    double time;
    float volume;
  };

  std::vector<const AudioClip*> oneShots;
  std::vector<std::string> calls;  // "clip NAME", "play", "stop", "pause", "unpause"
  std::vector<VolumeStep> volumes;

  void PlayOneShot(const AudioClip& clip) override { oneShots.push_back(&clip); }
  void SetClip(const AudioClip* clip) override {
    calls.push_back("clip " + (clip ? clip->name() : std::string("none")));
    SilentAudioPlayer::SetClip(clip);
  }
  void Play() override {
    calls.push_back("play");
    SilentAudioPlayer::Play();
  }
  void Stop() override {
    calls.push_back("stop");
    SilentAudioPlayer::Stop();
  }
  void Pause() override {
    calls.push_back("pause");
    SilentAudioPlayer::Pause();
  }
  void UnPause() override {
    calls.push_back("unpause");
    SilentAudioPlayer::UnPause();
  }
  void SetVolume(float volume) override {
    SilentAudioPlayer::SetVolume(volume);
    volumes.push_back({Engine::Exists() ? Time::time() : 0.0, volume});
  }

  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  std::vector<std::string> OneShotNames() const {
    std::vector<std::string> names;
    for (const AudioClip* clip : oneShots) names.push_back(clip->name());
    return names;
  }
};

class RecordingDevice final : public AudioDevice {
 public:
  std::unique_ptr<AudioPlayer> CreatePlayer() override { return std::make_unique<RecordingPlayer>(); }
  std::string_view kind() const override { return "recording"; }
};

inline RecordingPlayer& Recorded(const std::unique_ptr<AudioPlayer>& player) { return static_cast<RecordingPlayer&>(*player); }

// The game's clip names with tiny clips; `keep` may leave names out.
inline std::vector<SoundBank::Recipe> TinyRecipes(const std::function<bool(const std::string&)>& keep = {}) {
  const SoundBank real;  // recipes only: nothing is synthesized
  std::vector<SoundBank::Recipe> recipes;
  for (size_t i = 0; i < real.StepCount(); ++i) {
    const SoundBank::Recipe& source = real.StepRecipe(i);
    if (keep && !keep(source.name)) continue;
    recipes.push_back({source.name, 0.01f, source.loop, [](float seconds, uint32_t) {
                         return std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.25f);
                       }});
  }
  return recipes;
}

