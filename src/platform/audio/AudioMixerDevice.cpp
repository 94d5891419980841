// The SDL_mixer output behind AudioDevice::Open.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace {

// Channels 0 to 7 belong to players, one each, and 8 to 31 are shared by one-shots, so at most 24
// effects sound together.
constexpr int kChannels = 32;
// Channels kept for the players' own clips; the rest take one-shots.
constexpr int kMaxPlayers = 8;

class MixerPlayer;

// Owns the open mixer, the converted clips and the list of unused player channels. Players keep a
// reference to it and use it in their destructors, so they must be destroyed before the device.
class MixerDevice final : public AudioDevice {
 public:
  explicit MixerDevice(std::string_view kind) : kind_(kind) {
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMaxPlayers);
    // The output may have opened with another rate or channel count than requested, so ChunkOf
    // converts to what is read back here.
    Mix_QuerySpec(&frequency_, &format_, &outputChannels_);
  }
  ~MixerDevice() override {
    // Stops all channels before their chunks are freed, since a playing channel still reads its
    // chunk.
    Mix_HaltChannel(-1);
    for (auto& [id, converted] : chunks_) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  std::string_view kind() const override { return kind_; }

  // The clip in the output's format, converted on first use.
  Mix_Chunk* ChunkOf(const AudioClip& clip);
  // A one-shot channel that is silent now, or -1.
  int FreeChannel() const {
    for (int channel = kMaxPlayers; channel < kChannels; ++channel)
      if (!Mix_Playing(channel)) return channel;
    return -1;
  }
  // Which player started the one-shot on each channel, so its volume follows the player's.
  std::array<const MixerPlayer*, kChannels> oneShotOwner{};
  void ReleaseChannel(int channel) { freeChannels_.push_back(channel); }

 private:
  // The chunk points into `bytes` without owning them, so both must live equally long and `bytes`
  // must not be resized once the chunk exists.
  struct Converted {
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
  };

  std::string_view kind_;
  int frequency_ = AudioClip::kSampleRate;
  Uint16 format_ = AUDIO_S16SYS;
  int outputChannels_ = 2;
  std::unordered_map<uint64_t, Converted> chunks_;
  // Filled from 7 down to 0, because CreatePlayer takes from the back: the first player gets
  // channel 0.
  std::vector<int> freeChannels_ = [] {
    std::vector<int> all;
    for (int channel = kMaxPlayers - 1; channel >= 0; --channel) all.push_back(channel);
    return all;
  }();
};

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 becomes 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class MixerPlayer final : public AudioPlayer {
 public:
  MixerPlayer(MixerDevice& device, int channel) : device_(device), channel_(channel) {}
  ~MixerPlayer() override {
    Mix_HaltChannel(channel_);
    // One-shots play on after their player is gone, so only the owner entries are cleared. A stale
    // pointer could otherwise match a later player created at the same address, whose volume would
    // then change the old effects.
    for (int channel = 0; channel < kChannels; ++channel)
      if (device_.oneShotOwner[channel] == this) device_.oneShotOwner[channel] = nullptr;
    device_.ReleaseChannel(channel_);
  }

  void PlayOneShot(const AudioClip& clip) override {
    const int channel = device_.FreeChannel();
    if (channel < 0) return;  // every channel busy: the effect is dropped
    // Set before playing, so the effect does not start at the volume the channel's previous user
    // left.
    Mix_Volume(channel, MixerVolume(volume_));
    device_.oneShotOwner[channel] = this;
    Mix_PlayChannel(channel, device_.ChunkOf(clip), 0);
  }
  // Only stores the pointer: what is playing goes on until the next Play. The clip is not owned
  // and must outlive its use here.
  void SetClip(const AudioClip* clip) override { clip_ = clip; }
  const AudioClip* clip() const override { return clip_; }
  void SetLoop(bool loop) override { loop_ = loop; }
  bool loop() const override { return loop_; }
  void Play() override {
    if (!clip_) return;
    Mix_Volume(channel_, MixerVolume(volume_));
    // The mixer counts extra repeats: -1 loops without end and 0 plays once. A clip already on
    // this channel is replaced.
    Mix_PlayChannel(channel_, device_.ChunkOf(*clip_), loop_ ? -1 : 0);
    paused_ = false;
  }
  void Stop() override {
    Mix_HaltChannel(channel_);
    paused_ = false;
  }
  void Pause() override {
    Mix_Pause(channel_);
    // The mixer counts a paused channel as playing, so this is true only if there was something to
    // pause; pausing a silent player leaves the flag false.
    paused_ = Mix_Playing(channel_) != 0;
  }
  void UnPause() override {
    Mix_Resume(channel_);
    paused_ = false;
  }
  // Our own pause flag: the mixer marks a pause by its tick count, which is 0 in the first
  // millisecond after start-up.
  bool isPlaying() const override { return Mix_Playing(channel_) && !paused_; }
  void SetVolume(float volume) override {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(channel_, MixerVolume(volume_));
    // Owner entries stay after an effect ends, hence the second test that the channel is still
    // sounding.
    for (int channel = kMaxPlayers; channel < kChannels; ++channel)
      if (device_.oneShotOwner[channel] == this && Mix_Playing(channel)) Mix_Volume(channel, MixerVolume(volume_));
  }
  float volume() const override { return volume_; }

 private:
  MixerDevice& device_;
  int channel_;
  const AudioClip* clip_ = nullptr;
  bool loop_ = false;
  bool paused_ = false;
  float volume_ = 1.0f;
};

std::unique_ptr<AudioPlayer> MixerDevice::CreatePlayer() {
  if (freeChannels_.empty()) {
    Log::Warning("audio: more than {} players at once; this one stays silent", kMaxPlayers);
    return std::make_unique<SilentAudioPlayer>();
  }
  const int channel = freeChannels_.back();
  freeChannels_.pop_back();
  return std::make_unique<MixerPlayer>(*this, channel);
}

Mix_Chunk* MixerDevice::ChunkOf(const AudioClip& clip) {
  // Looked up by id rather than by address, because a new clip may be placed where a destroyed one
  // was.
  auto found = chunks_.find(clip.id());
  if (found != chunks_.end()) return found->second.chunk;

  // 16-bit stereo at the clip's rate, then whatever the output really is.
  std::vector<Sint16> stereo;
  stereo.reserve(clip.sampleCount() * 2);
  for (int16_t value : clip.pcm()) {
    stereo.push_back(value);
    stereo.push_back(value);
  }
  Converted converted;
  const auto byteCount = static_cast<int>(stereo.size() * sizeof(Sint16));
  SDL_AudioCVT cvt;
  const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, AudioClip::kSampleRate, format_,
                                       static_cast<Uint8>(outputChannels_), frequency_);
  if (needed > 0) {
    // SDL converts in place, so the buffer needs room for the largest intermediate size. A clip of
    // 100 samples makes 400 bytes of stereo; with a len_mult of 2 the buffer gets 800, and it is
    // cut to the real length afterwards.
    converted.bytes.resize(static_cast<size_t>(byteCount) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(converted.bytes.data(), stereo.data(), static_cast<size_t>(byteCount));
    cvt.buf = converted.bytes.data();
    cvt.len = byteCount;
    SDL_ConvertAudio(&cvt);
    converted.bytes.resize(static_cast<size_t>(cvt.len_cvt));
  } else {
    converted.bytes.resize(static_cast<size_t>(byteCount));
    std::memcpy(converted.bytes.data(), stereo.data(), static_cast<size_t>(byteCount));
  }
  // Made only after the last resize, because the mixer keeps this address instead of copying the
  // samples. Moving the vector into the map keeps its buffer, so the address stays valid.
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
  return chunks_.emplace(clip.id(), std::move(converted)).first->second.chunk;
}

bool OpenMixer() {
  // A buffer of 1024 sample frames is about 23 ms at 44100 Hz, which bounds how soon a new sound
  // can be heard.
  return Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) == 0;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open() {
  if (OpenMixer()) {
    Log::Info("audio: SDL_mixer on the \"{}\" driver", SDL_GetCurrentAudioDriver());
    return std::make_unique<MixerDevice>("mixer");
  }
  // Copied now, because the second attempt may overwrite the mixer's error text.
  const std::string soundCardError = Mix_GetError();
  // SDL picks its driver when the audio subsystem starts, so the subsystem is stopped first for
  // the hint to count. The override priority lets the hint win over a driver set in the
  // environment.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (OpenMixer()) {
    Log::Info("audio: no sound card ({}); SDL_mixer on the silent dummy driver", soundCardError);
    return std::make_unique<MixerDevice>("dummy");
  }
  Log::Warning("audio: no output at all ({}); sound is off for this run", Mix_GetError());
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return Null();
}
