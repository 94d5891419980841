/*
 * Turns float samples into 16-bit PCM once, at construction, and records their peak.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, const std::vector<float>& samples)
    : name_(std::move(name)), id_(nextClipId++) {
  pcm_.reserve(samples.size());
  for (float sample : samples) {
    if (!std::isfinite(sample)) {
      peak_ = sample;
      pcm_.push_back(0);
      continue;
    }
    // Once a non-finite sample has been met, the peak stays non-finite, and later samples cannot
    // hide it.
    if (std::isfinite(peak_)) peak_ = std::max(peak_, std::abs(sample));
    pcm_.push_back(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * kFullScale)));
  }
}
