#pragma once
// A small deterministic synthesizer: voices (an oscillator with an ADSR envelope, a pitch sweep,
// vibrato and one-pole filters) mixed into one mono buffer at 44100 Hz, finished as a one-shot
// (cut with short fades) or as a seamless loop.

#include <cstddef>
#include <cstdint>
#include <vector>

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Times in seconds; sustain is a level from 0 to 1.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;

  // The level `t` seconds into a note held for `hold` seconds (the release follows the hold).
  float Level(float t, float hold) const;
};

struct Voice {
  Wave wave = Wave::Sine;
  float hz = 440.0f;   // for noise: how often a new random value is drawn (0: every sample)
  float endHz = 0.0f;  // a pitch sweep to here over the whole voice (0: none)
  float hold = 0.2f;   // seconds before the release
  Envelope envelope;
  float gain = 0.5f;
  float duty = 0.5f;  // square: the part of a cycle that is high
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // a fraction of the frequency
  float lowPassHz = 0.0f;     // 0: no low-pass
  float lowPassEndHz = 0.0f;  // the low-pass cutoff sweeps here over the voice (0: fixed)
  float highPassHz = 0.0f;    // 0: no high-pass

  float seconds() const { return hold + envelope.release; }
};

class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;

  // A mix `seconds` long; `seed` fixes the noise.
  SoundSynth(float seconds, uint32_t seed);

  // Mixes `voice` in, starting `at` seconds. A voice may run past the end; see the Finish calls.
  void Add(const Voice& voice, float at = 0.0f);

  // A one-shot: what runs past the end is cut, the edges get a few milliseconds of fade, and
  // the loudest sample is scaled to `peak`.
  std::vector<float> Finish(float peak);
  // A loop of rhythmic material: what runs past the end sounds again from the start, as it
  // would when the loop repeats. Scaled to `peak`.
  std::vector<float> FinishLoop(float peak);
  // A loop of continuous material (drones, noise): the part past the end, at least
  // `crossfadeSeconds` long, is crossfaded into the start. Scaled to `peak`.
  std::vector<float> FinishCrossfadedLoop(float peak, float crossfadeSeconds);

  size_t length() const { return length_; }

 private:
  std::vector<float> Scaled(std::vector<float> samples, float peak) const;

  size_t length_;
  uint32_t seed_;
  uint32_t voiceCount_ = 0;
  std::vector<float> mix_;  // may grow past length_ with tails
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midiNote);
