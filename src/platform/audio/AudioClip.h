#pragma once
// A sound as synthesized PCM: mono at 44100 Hz, kept as 16-bit samples (the output's own depth,
// and half the memory of the floats it is made from). Devices convert it to their own format
// the first time it is played.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr float kFullScale = 32767.0f;

  // `samples` nominally in [-1, 1]; values beyond it are clipped, and values that are not
  // numbers stored as silence (`peak()` tells of both).
  AudioClip(std::string name, const std::vector<float>& samples);

  const std::string& name() const { return name_; }
  const std::vector<int16_t>& pcm() const { return pcm_; }
  size_t sampleCount() const { return pcm_.size(); }
  // Sample `i` in [-1, 1].
  float Sample(size_t i) const { return static_cast<float>(pcm_[i]) / kFullScale; }
  // The largest magnitude among the synthesized samples, before clipping: above 1 when the
  // synthesis clipped, not finite when a sample was not a number.
  float peak() const { return peak_; }
  // Seconds.
  float length() const { return static_cast<float>(pcm_.size()) / kSampleRate; }
  // Unique for the whole run, so a device can cache its converted copy safely.
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  std::vector<int16_t> pcm_;
  float peak_ = 0.0f;
  uint64_t id_;
};
