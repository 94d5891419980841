#pragma once
// A sound as synthesized PCM: mono float samples at 44100 Hz, nominally in [-1, 1]. Devices
// convert it to their own format the first time it is played.

#include <cstdint>
#include <string>
#include <vector>

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, std::vector<float> samples);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  // Seconds.
  float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }
  // Unique for the whole run, so a device can cache its converted copy safely.
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  uint64_t id_;
};
