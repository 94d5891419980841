// The player character's voice lines: appear, win, lose and dead, in two voice sets (a reedy one
// and a buzzy one) with a few pitches, one per skin (skins past the last reuse them in turn).

#include <array>
#include <string>

#include "audio/RecipeTools.h"
#include "audio/SoundRecipes.h"

using recipe::Dice;
using recipe::OneShot;

namespace {

struct Syllable {
  float at;        // seconds
  float hold;      // seconds
  float fromRatio; // pitch contour, as ratios of the voice's pitch
  float toRatio;
};

struct VoiceSet {
  const char* suffix;  // "" for set 0, "1" for set 1
  Wave wave;
  float duty;
  float brightness;  // low-pass cutoff, Hz
};

constexpr std::array<VoiceSet, 2> kSets{{{"", Wave::Saw, 0.5f, 1900.0f}, {"1", Wave::Square, 0.3f, 1500.0f}}};
constexpr std::array<float, 3> kPitches{230.0f, 300.0f, 190.0f};

void Speak(SoundSynth& synth, const VoiceSet& set, float pitch, const Syllable& syllable, float wobble) {
  const Voice voiced{.wave = set.wave, .hz = pitch * syllable.fromRatio, .endHz = pitch * syllable.toRatio, .hold = syllable.hold,
                     .envelope = {0.015f, 0.05f, 0.8f, 0.08f}, .gain = 0.45f, .duty = set.duty, .vibratoHz = 6.0f + wobble * 10.0f,
                     .vibratoDepth = 0.01f + wobble * 0.04f, .lowPassHz = set.brightness};
  synth.Add(voiced, syllable.at);
  // A second, brighter resonance gives the vowel its colour.
  Voice formant = voiced;
  formant.gain = 0.18f;
  formant.lowPassHz = set.brightness * 2.0f;
  formant.highPassHz = set.brightness * 0.8f;
  synth.Add(formant, syllable.at);
}

template <size_t N>
SoundBank::Recipe Line(std::string name, float seconds, const VoiceSet& set, float pitch, std::array<Syllable, N> syllables,
                       float wobble, float breath) {
  return OneShot(std::move(name), seconds, 0.75f, [=](SoundSynth& synth, Dice&) {
    for (const Syllable& syllable : syllables) Speak(synth, set, pitch, syllable, wobble);
    if (breath > 0.0f)
      synth.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = seconds * 0.5f, .envelope = {0.02f, 0.1f, 0.6f, seconds * 0.3f}, .gain = breath, .lowPassHz = 2500.0f, .highPassHz = 600.0f});
  });
}

}  // namespace

std::vector<SoundBank::Recipe> CharacterVoiceRecipes() {
  std::vector<SoundBank::Recipe> recipes;
  for (const VoiceSet& set : kSets) {
    const std::string suffix = set.suffix;
    for (float pitch : kPitches)  // "hey!"
      recipes.push_back(Line("appearClips" + suffix, 0.45f, set, pitch, std::array<Syllable, 1>{{{0.0f, 0.22f, 0.9f, 1.35f}}}, 0.0f, 0.0f));
    for (float pitch : kPitches)  // "ya-hoo!"
      recipes.push_back(Line("winClips" + suffix, 0.8f, set, pitch,
                             std::array<Syllable, 2>{{{0.0f, 0.12f, 1.0f, 1.2f}, {0.18f, 0.35f, 1.5f, 1.25f}}}, 0.1f, 0.0f));
    for (float pitch : kPitches)  // "aww..."
      recipes.push_back(Line("loseClips" + suffix, 0.9f, set, pitch, std::array<Syllable, 1>{{{0.0f, 0.55f, 1.1f, 0.7f}}}, 0.3f, 0.05f));
    for (float pitch : kPitches)  // "argh!"
      recipes.push_back(Line("deadClips" + suffix, 0.7f, set, pitch, std::array<Syllable, 1>{{{0.0f, 0.35f, 1.3f, 0.5f}}}, 1.0f, 0.15f));
  }
  return recipes;
}
