#include "platform/audio/AudioClip.h"

#include <atomic>

namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)), id_(nextClipId++) {}
