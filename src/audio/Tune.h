#pragma once
// Short chiptune loops written as text: a melody over a chord per bar, with a bass, an
// arpeggio and drums, rendered through SoundSynth into a seamless loop.
//
// Melody tokens, one per eighth note, separated by spaces: a scale degree 1 to 7 of the key,
// followed by ' (an octave up) or , (down) as often as needed; "-" holds the previous note; "."
// is a rest. Chords: one scale degree per bar, the triad built on it in the key. Drums: one
// character per sixteenth note of a bar, repeated every bar: k kick, s snare, h hat, . nothing.

#include <string>
#include <vector>

#include "audio/SoundSynth.h"

struct Tune {
  float bpm = 120.0f;
  int rootNote = 60;   // MIDI note of scale degree 1 in the melody's octave
  bool minor = false;  // natural minor, else major
  std::string chords;  // "1 5 6 4": one degree per bar; its count is the number of bars
  std::string melody;
  std::string drums = "k.h.s.h.k.h.s.h.";
  Wave lead = Wave::Square;
  float leadDuty = 0.25f;
  float leadGain = 0.30f;
  float arpeggioGain = 0.10f;  // 0: no arpeggio
  float bassGain = 0.30f;
  float drumGain = 0.35f;

  int bars() const;
  float seconds() const;
};

// The loop, with its loudest sample at `peak`.
std::vector<float> RenderTune(const Tune& tune, uint32_t seed, float peak);
