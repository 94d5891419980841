#pragma once
// Shared helpers of the recipe files: note names, a seeded die and recipe builders.

#include <cstdint>
#include <functional>
#include <string_view>

#include "audio/SoundBank.h"
#include "audio/SoundSynth.h"

namespace recipe {

// "C4", "F#5", "Bb3": the note's frequency.
float Note(std::string_view name);

// A deterministic die for scattered details (sparkles, shards).
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
  // Uniform in [low, high).
  float Between(float low, float high);

 private:
  uint32_t state_;
};

using Compose = std::function<void(SoundSynth&, Dice&)>;

// A clip played once, its loudest sample at `peak`.
SoundBank::Recipe OneShot(std::string name, float seconds, float peak, Compose compose);
// A continuous loop whose voices run `crossfade` seconds past the end; that part is
// crossfaded into the start.
SoundBank::Recipe DroneLoop(std::string name, float seconds, float crossfade, float peak, Compose compose);

}  // namespace recipe
