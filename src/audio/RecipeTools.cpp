/*
 * Turns note names into frequencies and wraps composing functions as bank recipes. Each render
 * builds a new synth and die from the given seed, so a recipe repeats its result if its compose
 * function keeps no state.
 */
#include "audio/RecipeTools.h"

#include <stdexcept>
#include <string>

namespace recipe {

// "F#5" gives 5 + 1 = 6 semitones and 12 * (5 + 1) + 6 = 78; "Bb3" gives 58. A name without an
// octave number makes stoi throw.
float Note(std::string_view name) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + std::string(name));
  int semitone = kSemitones[name[0] - 'A'];
  size_t next = 1;
  if (name[next] == '#') ++semitone, ++next;
  else if (name[next] == 'b') --semitone, ++next;
  const int octave = std::stoi(std::string(name.substr(next)));
  return NoteHz(static_cast<float>(12 * (octave + 1) + semitone));
}

float Dice::Between(float low, float high) {
  state_ = state_ * 1664525u + 1013904223u;
  // Dropping the low 8 bits leaves 24, which a float holds exactly, so the fraction stays below 1.
  return low + (high - low) * static_cast<float>(state_ >> 8) / 16777216.0f;
}

SoundBank::Recipe OneShot(std::string name, float seconds, float peak, Compose compose) {
  return {std::move(name), seconds, false, [peak, compose = std::move(compose)](float length, uint32_t seed) {
            SoundSynth synth(length, seed);
            Dice dice(seed);
            compose(synth, dice);
            return synth.Finish(peak);
          }};
}

SoundBank::Recipe DroneLoop(std::string name, float seconds, float crossfade, float peak, Compose compose) {
  return {std::move(name), seconds, true, [crossfade, peak, compose = std::move(compose)](float length, uint32_t seed) {
            SoundSynth synth(length, seed);
            Dice dice(seed);
            compose(synth, dice);
            return synth.FinishCrossfadedLoop(peak, crossfade);
          }};
}

}  // namespace recipe
