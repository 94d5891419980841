/*
 * Turns a Tune's text into voices for SoundSynth. RenderTune sets the length from the chord count
 * and tempo, then adds melody, harmony and drums to one synth, each placing its notes by fixed
 * fractions of a bar, and folds the remaining tails into the loop. Pitches pass from token to
 * scale degree, to semitones, to MIDI note, to hertz.
 */
#include "audio/Tune.h"

#include <array>
#include <sstream>

namespace {

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

// Semitones above the root of a scale degree counted from 0, any octave.
int DegreeSemitones(const Tune& tune, int degree) {
  const auto& scale = tune.minor ? kMinor : kMajor;
  // Rounds down for negative degrees, so the scale index stays within 0 to 6: degree -1 gives
  // octave -1 and index 6, in major -12 + 11 = -1 semitone.
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  return octave * 12 + scale[static_cast<size_t>(degree - octave * 7)];
}

// A melody token's degree counted from 0, with its octave marks.
int TokenDegree(const std::string& token) {
  int degree = token[0] - '1';
  // "1," gives 0 - 7 = -7 and "3''" gives 2 + 14 = 16.
  for (size_t i = 1; i < token.size(); ++i) degree += token[i] == '\'' ? 7 : -7;
  return degree;
}

void AddMelody(SoundSynth& synth, const Tune& tune, float eighth) {
  const auto tokens = Tokens(tune.melody);
  Voice lead;
  lead.wave = tune.lead;
  lead.duty = tune.leadDuty;
  lead.gain = tune.leadGain;
  lead.envelope = {0.006f, 0.08f, 0.55f, 0.08f};
  lead.vibratoHz = 5.5f;
  lead.vibratoDepth = 0.004f;
  lead.lowPassHz = 5000.0f;
  for (size_t i = 0; i < tokens.size(); ++i) {
    // A "-" starts no voice: its time is added to the note before it, counted below; after a rest
    // it stays silent.
    if (tokens[i] == "-" || tokens[i] == ".") continue;
    size_t steps = 1;
    while (i + steps < tokens.size() && tokens[i + steps] == "-") ++steps;
    lead.hz = NoteHz(static_cast<float>(tune.rootNote + DegreeSemitones(tune, TokenDegree(tokens[i]))));
    // The note is held for 85% of its steps, then releases: at 120 bpm "5 - -" holds for 3 * 0.25
    // * 0.85 = 0.6375 s.
    lead.hold = eighth * static_cast<float>(steps) * 0.85f;
    synth.Add(lead, eighth * static_cast<float>(i));
  }
}

void AddHarmony(SoundSynth& synth, const Tune& tune, float bar) {
  const auto chords = Tokens(tune.chords);
  const float sixteenth = bar / 16.0f;
  Voice bass;
  bass.wave = Wave::Triangle;
  bass.gain = tune.bassGain;
  bass.envelope = {0.004f, 0.1f, 0.7f, 0.04f};
  bass.hold = sixteenth * 3.2f;
  Voice arpeggio;
  arpeggio.wave = Wave::Square;
  arpeggio.duty = 0.5f;
  arpeggio.gain = tune.arpeggioGain;
  arpeggio.envelope = {0.003f, 0.05f, 0.3f, 0.03f};
  arpeggio.hold = sixteenth * 0.8f;
  arpeggio.lowPassHz = 2500.0f;
  for (size_t b = 0; b < chords.size(); ++b) {
    const int degree = chords[b][0] - '1';
    const float start = bar * static_cast<float>(b);
    // Root and fifth on the beats, two octaves under the melody.
    for (int beat = 0; beat < 4; ++beat) {
      // In scale degrees the fifth lies 4 above the root. For chord 5 in major with root note 60,
      // the beats alternate between notes 43 and 50.
      const int semitones = DegreeSemitones(tune, degree + (beat % 2 == 1 ? 4 : 0)) - 24;
      bass.hz = NoteHz(static_cast<float>(tune.rootNote + semitones));
      synth.Add(bass, start + sixteenth * 4.0f * static_cast<float>(beat));
    }
    if (tune.arpeggioGain <= 0.0f) continue;
    for (int step = 0; step < 16; ++step) {
      constexpr std::array<int, 4> kUpAndDown{0, 2, 4, 2};
      // Offsets of 0, 2 and 4 degrees form the triad: chord 1 in major with root note 60 plays 48,
      // 52, 55, 52.
      const int semitones = DegreeSemitones(tune, degree + kUpAndDown[static_cast<size_t>(step % 4)]) - 12;
      arpeggio.hz = NoteHz(static_cast<float>(tune.rootNote + semitones));
      synth.Add(arpeggio, start + sixteenth * static_cast<float>(step));
    }
  }
}

void AddDrums(SoundSynth& synth, const Tune& tune, float bar) {
  Voice kick;
  kick.hz = 150.0f;
  kick.endHz = 42.0f;
  kick.hold = 0.05f;
  kick.envelope = {0.001f, 0.06f, 0.4f, 0.1f};
  kick.gain = tune.drumGain * 1.4f;
  Voice snare;
  snare.wave = Wave::Noise;
  snare.hz = 0.0f;
  snare.hold = 0.03f;
  snare.envelope = {0.001f, 0.04f, 0.3f, 0.1f};
  snare.gain = tune.drumGain * 0.6f;
  snare.lowPassHz = 6000.0f;
  snare.highPassHz = 900.0f;
  Voice hat = snare;
  hat.hold = 0.01f;
  hat.envelope = {0.001f, 0.01f, 0.3f, 0.03f};
  hat.gain = tune.drumGain * 0.25f;
  // Clears the low-pass copied from the snare, which would dull the hat above 6000 Hz.
  hat.lowPassHz = 0.0f;
  hat.highPassHz = 6000.0f;
  const float sixteenth = bar / 16.0f;
  for (int b = 0; b < tune.bars(); ++b)
    for (size_t step = 0; step < tune.drums.size(); ++step) {
      const float at = bar * static_cast<float>(b) + sixteenth * static_cast<float>(step);
      switch (tune.drums[step]) {
        case 'k': synth.Add(kick, at); break;
        case 's': synth.Add(snare, at); break;
        case 'h': synth.Add(hat, at); break;
        default: break;
      }
    }
}

}  // namespace

int Tune::bars() const { return static_cast<int>(Tokens(chords).size()); }

float Tune::seconds() const { return static_cast<float>(bars()) * 4.0f * 60.0f / bpm; }

std::vector<float> RenderTune(const Tune& tune, uint32_t seed, float peak) {
  SoundSynth synth(tune.seconds(), seed);
  const float bar = 4.0f * 60.0f / tune.bpm;
  AddMelody(synth, tune, bar / 8.0f);
  AddHarmony(synth, tune, bar);
  // The drums' noise depends on how many voices were added before them, so a different note count
  // or call order alters the snare and hat samples.
  AddDrums(synth, tune, bar);
  return synth.FinishLoop(peak);
}
