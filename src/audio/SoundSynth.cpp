/*
 * Adds voices sample by sample into a float buffer and turns that buffer into a finished sound.
 * Add runs each voice through oscillator, low-pass, high-pass, gain and envelope, in that order,
 * and lets the buffer grow past the nominal length when a tail needs it. The three Finish calls
 * work on a copy and differ in how they treat that tail and the edges, before Scaled brings the
 * loudest sample to the peak. A voice must be added before the Finish call that is to contain it.
 */
#include "audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kEdgeFadeSeconds = 0.004f;

// xorshift32: the same noise on every platform.
class Noise {
 public:
  // Xorshift never leaves state 0, so a zero seed is replaced by a nonzero constant.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// Smooths the step of a square or saw wave at a phase wrap (polyBLEP), against aliasing.
float Blep(float phase, float step) {
  // The correction reaches one step to either side of the wrap: it is -1 at phase 0 and shrinks to
  // 0 one step later.
  if (phase < step) {
    const float x = phase / step;
    return x + x - x * x - 1.0f;
  }
  if (phase > 1.0f - step) {
    const float x = (phase - 1.0f) / step;
    return x * x + x + x + 1.0f;
  }
  return 0.0f;
}

float OnePoleCoefficient(float hz) {
  return 1.0f - std::exp(-kTwoPi * std::min(hz, 20000.0f) / SoundSynth::kSampleRate);
}

}  // namespace

// The release starts from the level reached at `hold`, even mid-attack: with attack 0.01 and hold
// 0.005 it falls from 0.5, without a jump to the sustain level. The squared factor leaves a
// quarter of that level halfway through the release.
float Envelope::Level(float t, float hold) const {
  const auto attackDecay = [this](float at) {
    if (at < attack) return at / attack;
    if (at < attack + decay) return 1.0f - (1.0f - sustain) * (at - attack) / decay;
    return sustain;
  };
  if (t < hold) return attackDecay(t);
  if (release <= 0.0f) return 0.0f;
  const float left = 1.0f - (t - hold) / release;
  return left <= 0.0f ? 0.0f : attackDecay(hold) * left * left;
}

float NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

SoundSynth::SoundSynth(float seconds, uint32_t seed)
    : length_(static_cast<size_t>(std::lround(seconds * kSampleRate))), seed_(seed), mix_(length_, 0.0f) {}

void SoundSynth::Add(const Voice& voice, float at) {
  const auto first = static_cast<size_t>(std::max(0L, std::lround(at * kSampleRate)));
  const auto count = static_cast<size_t>(std::lround(voice.seconds() * kSampleRate));
  if (count == 0) return;
  if (mix_.size() < first + count) mix_.resize(first + count, 0.0f);

  // Each voice gets its own noise seed, so repeated noise voices differ, and the order of Add
  // calls becomes part of the result.
  Noise noise(seed_ * 2654435761u + ++voiceCount_ * 40503u);
  const float dt = 1.0f / kSampleRate;
  float hz = voice.hz;
  const float sweep = voice.endHz > 0.0f ? std::pow(voice.endHz / voice.hz, 1.0f / count) : 1.0f;
  float cutoff = voice.lowPassHz;
  const float cutoffSweep =
      voice.lowPassHz > 0.0f && voice.lowPassEndHz > 0.0f ? std::pow(voice.lowPassEndHz / voice.lowPassHz, 1.0f / count) : 1.0f;
  float lowPassCoefficient = voice.lowPassHz > 0.0f ? OnePoleCoefficient(cutoff) : 1.0f;
  const float highPassCoefficient = voice.highPassHz > 0.0f ? OnePoleCoefficient(voice.highPassHz) : 0.0f;
  float phase = 0.0f;
  float held = noise.Next();
  float lowPassed = 0.0f;
  float highPassBase = 0.0f;

  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    float freq = hz;
    if (voice.vibratoDepth > 0.0f) freq *= 1.0f + voice.vibratoDepth * std::sin(kTwoPi * voice.vibratoHz * t);
    // The cap at half a cycle per sample means one subtraction is enough to bring the phase back
    // below 1.
    const float step = std::min(freq * dt, 0.5f);

    float sample = 0.0f;
    switch (voice.wave) {
      case Wave::Sine: sample = std::sin(kTwoPi * phase); break;
      case Wave::Square:
        // The rising edge at phase 0 and the falling edge at `duty` both need smoothing; the
        // shifted phase is 0 exactly at the falling one.
        sample = (phase < voice.duty ? 1.0f : -1.0f) + Blep(phase, step) -
                 Blep(std::fmod(phase + 1.0f - voice.duty, 1.0f), step);
        break;
      case Wave::Saw: sample = 2.0f * phase - 1.0f - Blep(phase, step); break;
      case Wave::Triangle: sample = 1.0f - 4.0f * std::abs(phase - 0.5f); break;
      case Wave::Noise: sample = held; break;
    }
    phase += step;
    if (phase >= 1.0f) {
      phase -= 1.0f;
      held = noise.Next();
    }
    // At 0 Hz the phase never wraps, so the new value has to be drawn here.
    if (voice.wave == Wave::Noise && voice.hz <= 0.0f) held = noise.Next();

    if (voice.lowPassHz > 0.0f) {
      if (cutoffSweep != 1.0f && i % 32 == 0) lowPassCoefficient = OnePoleCoefficient(cutoff);
      lowPassed += lowPassCoefficient * (sample - lowPassed);
      sample = lowPassed;
      cutoff *= cutoffSweep;
    }
    if (voice.highPassHz > 0.0f) {
      highPassBase += highPassCoefficient * (sample - highPassBase);
      sample -= highPassBase;
    }
    mix_[first + i] += sample * voice.gain * voice.envelope.Level(t, voice.hold);
    hz *= sweep;
  }
}

std::vector<float> SoundSynth::Scaled(std::vector<float> samples, float peak) const {
  float loudest = 0.0f;
  for (float sample : samples) loudest = std::max(loudest, std::abs(sample));
  const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
  for (float& sample : samples) sample = std::clamp(sample * scale, -1.0f, 1.0f);
  return samples;
}

std::vector<float> SoundSynth::Finish(float peak) {
  std::vector<float> samples(mix_.begin(), mix_.begin() + static_cast<std::ptrdiff_t>(length_));
  // At most half the length, so the two ramps never overlap; otherwise 0.004 s gives 176 samples.
  const size_t fade = std::min(length_ / 2, static_cast<size_t>(kEdgeFadeSeconds * kSampleRate));
  for (size_t i = 0; i < fade; ++i) {
    const float weight = static_cast<float>(i) / static_cast<float>(fade);
    samples[i] *= weight;
    samples[length_ - 1 - i] *= weight;
  }
  return Scaled(std::move(samples), peak);
}

std::vector<float> SoundSynth::FinishLoop(float peak) {
  std::vector<float> samples(mix_.begin(), mix_.begin() + static_cast<std::ptrdiff_t>(length_));
  // The modulo also folds tails longer than the loop: with a length of 1000, sample 2300 lands on
  // 300.
  for (size_t i = length_; i < mix_.size(); ++i) samples[i % length_] += mix_[i];
  return Scaled(std::move(samples), peak);
}

std::vector<float> SoundSynth::FinishCrossfadedLoop(float peak, float crossfadeSeconds) {
  // Limited by the tail actually mixed, since the blend below reads that far past the loop's end.
  const size_t fade = std::min({static_cast<size_t>(crossfadeSeconds * kSampleRate), mix_.size() - length_, length_});
  std::vector<float> samples(mix_.begin(), mix_.begin() + static_cast<std::ptrdiff_t>(length_));
  // The start fades in under the sound that follows the end, so the end runs on into it.
  for (size_t i = 0; i < fade; ++i) {
    const float weight = static_cast<float>(i) / static_cast<float>(fade);
    samples[i] = samples[i] * weight + mix_[length_ + i] * (1.0f - weight);
  }
  return Scaled(std::move(samples), peak);
}
