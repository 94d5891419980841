// The effects: interface clicks, rewards, explosions, level objects and the rocket's loops.

#include <initializer_list>
#include <string>

#include "audio/RecipeTools.h"
#include "audio/SoundRecipes.h"

using recipe::Dice;
using recipe::DroneLoop;
using recipe::Note;
using recipe::OneShot;

namespace {

// A soft bell: a triangle with a quiet sine an octave up.
void Chime(SoundSynth& synth, float hz, float at, float hold, float gain = 0.4f) {
  // The overtone has 0.6 of the hold, a shorter release and 0.3 of the gain, so it colours the
  // start of the note and is gone before the triangle. With the default gain of 0.4 it plays at
  // 0.12.
  synth.Add({.wave = Wave::Triangle, .hz = hz, .hold = hold, .envelope = {0.003f, 0.12f, 0.35f, 0.25f}, .gain = gain}, at);
  synth.Add({.wave = Wave::Sine, .hz = hz * 2.0f, .hold = hold * 0.6f, .envelope = {0.002f, 0.08f, 0.2f, 0.2f}, .gain = gain * 0.3f}, at);
}

// Notes one after another, `step` seconds apart.
void Arpeggio(SoundSynth& synth, std::initializer_list<const char*> notes, float at, float step, float gain = 0.4f) {
  // Each note is held for 1.2 steps, so it runs into the next one and the line has no gaps: a step
  // of 0.07 holds for 0.084 s. `at` is a copy, so the caller's start time does not move.
  for (const char* note : notes) {
    Chime(synth, Note(note), at, step * 1.2f, gain);
    at += step;
  }
}

// A bright chiptune note.
void Blip(SoundSynth& synth, float hz, float at, float hold, float gain = 0.35f, float duty = 0.25f) {
  // The default duty of 0.25 gives a thin, reedy square; 0.5 sounds rounder. `duty` comes after
  // `gain`, so a caller that changes it has to spell out the gain too.
  synth.Add({.wave = Wave::Square, .hz = hz, .hold = hold, .envelope = {0.002f, 0.04f, 0.6f, 0.04f}, .gain = gain, .duty = duty, .lowPassHz = 6000.0f}, at);
}

// A burst of noise whose brightness falls from `fromHz` to `toHz`.
void NoiseBurst(SoundSynth& synth, float at, float hold, float release, float fromHz, float toHz, float gain) {
  // `hold` also serves as the envelope's second time, so a longer burst gets a slower fall as
  // well. Only `release` sets the tail.
  synth.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = hold, .envelope = {0.002f, hold, 0.6f, release}, .gain = gain, .lowPassHz = fromHz, .lowPassEndHz = toHz}, at);
}

// A low sine drop: the body of an impact.
void Thump(SoundSynth& synth, float at, float fromHz, float toHz, float seconds, float gain) {
  // `seconds` is shared out, 30% to the hold and 70% to the release: 0.3 s becomes 0.09 s held and
  // 0.21 s dying away.
  synth.Add({.wave = Wave::Sine, .hz = fromHz, .endHz = toHz, .hold = seconds * 0.3f, .envelope = {0.001f, 0.05f, 0.8f, seconds * 0.7f}, .gain = gain}, at);
}

// A short metallic tick.
void Click(SoundSynth& synth, float at, float hz, float gain) {
  // The noise is the same for every click apart from its gain; `hz` only tunes the quieter square
  // beneath it, which is what makes one click sound heavier than another.
  synth.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = 0.004f, .envelope = {0.0005f, 0.004f, 0.5f, 0.02f}, .gain = gain, .highPassHz = 3000.0f}, at);
  synth.Add({.wave = Wave::Square, .hz = hz, .hold = 0.01f, .envelope = {0.0005f, 0.01f, 0.3f, 0.03f}, .gain = gain * 0.5f, .duty = 0.5f}, at);
}

// An explosion: a noise burst closing from bright to dull over a falling sine thump.
void Boom(SoundSynth& synth, float seconds, float depthHz, float gain) {
  // For 1.3 s the burst takes 0.12 s of hold and 1.04 s of release, and the thump falls from 2.5
  // times `depthHz` to `depthHz` over 0.91 s. From 0.6 s upward the burst fits inside `seconds`;
  // below that its fixed hold makes it longer than the clip.
  NoiseBurst(synth, 0.0f, 0.12f, seconds * 0.8f, 4000.0f, 120.0f, gain);
  Thump(synth, 0.0f, depthHz * 2.5f, depthHz, seconds * 0.7f, gain * 1.2f);
  // A dull layer of noise, 0.02 s late, fills in just behind the first crack.
  synth.Add({.wave = Wave::Noise, .hz = 900.0f, .hold = 0.05f, .envelope = {0.001f, 0.05f, 0.5f, 0.3f}, .gain = gain * 0.3f, .lowPassHz = 1500.0f}, 0.02f);
}

// Bright pings scattered over a time span, like sparks or shards.
void Sparkles(SoundSynth& synth, Dice& dice, int count, float from, float to, float lowHz, float highHz, float gain) {
  // Each ping draws its own pitch, start and gain, the gain between half and all of `gain`. `to`
  // limits when a ping starts, not when it ends: one drawn at `to` still needs about 0.13 s for
  // its hold and release.
  for (int i = 0; i < count; ++i)
    synth.Add({.wave = Wave::Sine, .hz = dice.Between(lowHz, highHz), .hold = 0.01f, .envelope = {0.001f, 0.02f, 0.3f, 0.12f}, .gain = gain * dice.Between(0.5f, 1.0f)},
              dice.Between(from, to));
}

// A hurt cry: a buzzy voice falling in pitch.
SoundBank::Recipe Cry(std::string name, float fromHz, float toHz, Wave wave) {
  // Captured by value, so the recipe stays valid after this function and its arguments are gone.
  return OneShot(std::move(name), 0.4f, 0.8f, [=](SoundSynth& synth, Dice&) {
    synth.Add({.wave = wave, .hz = fromHz, .endHz = toHz, .hold = 0.2f, .envelope = {0.01f, 0.05f, 0.8f, 0.15f}, .gain = 0.5f, .duty = 0.3f, .vibratoHz = 18.0f, .vibratoDepth = 0.03f, .lowPassHz = 2200.0f});
    // Three times the pitch at both ends, so the overtone keeps its interval through the whole
    // fall: a cry from 420 to 231 Hz carries one from 1260 to 693 Hz.
    synth.Add({.wave = Wave::Sine, .hz = fromHz * 3.0f, .endHz = toHz * 3.0f, .hold = 0.15f, .envelope = {0.01f, 0.05f, 0.6f, 0.1f}, .gain = 0.15f});
  });
}

// A laugh: short voiced syllables with a falling contour.
SoundBank::Recipe Laugh(std::string name, float seconds, float pitch, Wave wave, float brightness) {
  return OneShot(std::move(name), seconds, 0.8f, [=](SoundSynth& synth, Dice&) {
    // Syllables start every 0.18 s and last 0.15 s with their release, so a short gap separates
    // them. The last starts at 0.72 s and ends at 0.87 s; `seconds` does not stretch the laugh, so
    // it must be at least that long.
    for (int i = 0; i < 5; ++i) {
      // Each syllable sits 5% of the base pitch below the one before, the fifth at 80%, and slides
      // from 1.1 to 0.9 of its own pitch. At 290 Hz the first goes from 319 to 261 Hz.
      const float hz = pitch * (1.0f - 0.05f * static_cast<float>(i));
      synth.Add({.wave = wave, .hz = hz * 1.1f, .endHz = hz * 0.9f, .hold = 0.09f, .envelope = {0.01f, 0.03f, 0.8f, 0.06f}, .gain = 0.5f, .duty = 0.35f, .vibratoHz = 30.0f, .vibratoDepth = 0.02f, .lowPassHz = brightness},
                0.18f * static_cast<float>(i));
      // A puff of breath at the start of each syllable, on the same start time as the voice.
      synth.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = 0.03f, .envelope = {0.005f, 0.02f, 0.4f, 0.03f}, .gain = 0.08f, .lowPassHz = 3000.0f, .highPassHz = 1200.0f},
                0.18f * static_cast<float>(i));
    }
  });
}

}  // namespace

// Builds the list of effects in the order below. Each entry gives a name, a length in seconds and
// a function that adds voices to the synth; times inside it count from the start of the clip, so a
// voice's start, hold and release have to fit that length. Variants of one effect are separate
// recipes under the same name, as for `stars` or `hurtEnemy`.
std::vector<SoundBank::Recipe> EffectRecipes() {
  std::vector<SoundBank::Recipe> recipes;
  // Takes the recipe by value and moves it in, so a temporary's name and function are not copied.
  auto add = [&recipes](SoundBank::Recipe recipe) { recipes.push_back(std::move(recipe)); };

  // Interface.
  add(OneShot("buttonclick", 0.09f, 0.6f, [](SoundSynth& s, Dice&) {
    s.Add({.wave = Wave::Square, .hz = 1100.0f, .endHz = 700.0f, .hold = 0.02f, .envelope = {0.001f, 0.02f, 0.5f, 0.05f}, .gain = 0.4f, .lowPassHz = 5000.0f});
    s.Add({.wave = Wave::Sine, .hz = 2400.0f, .hold = 0.005f, .envelope = {0.0005f, 0.005f, 0.5f, 0.02f}, .gain = 0.3f});
  }));
  add(OneShot("buttonclickOpen", 0.16f, 0.6f, [](SoundSynth& s, Dice&) {
    // Mirror of buttonclickClose: the same sweep with its ends swapped, rising to open and falling
    // to close, over a higher click. A change to one belongs in the other.
    s.Add({.wave = Wave::Sine, .hz = 600.0f, .endHz = 1300.0f, .hold = 0.06f, .envelope = {0.002f, 0.03f, 0.7f, 0.08f}, .gain = 0.5f});
    Click(s, 0.0f, 2000.0f, 0.2f);
  }));
  add(OneShot("buttonclickClose", 0.16f, 0.6f, [](SoundSynth& s, Dice&) {
    s.Add({.wave = Wave::Sine, .hz = 1300.0f, .endHz = 600.0f, .hold = 0.06f, .envelope = {0.002f, 0.03f, 0.7f, 0.08f}, .gain = 0.5f});
    Click(s, 0.0f, 1500.0f, 0.2f);
  }));
  add(OneShot("playClick", 0.35f, 0.7f, [](SoundSynth& s, Dice&) {
    Blip(s, Note("C6"), 0.0f, 0.06f);
    // Starts after the first blip's hold of 0.06 s but within its release, so the two notes join
    // without a gap.
    Blip(s, Note("G6"), 0.08f, 0.12f);
  }));
  add(OneShot("boopClip", 0.22f, 0.6f, [](SoundSynth& s, Dice&) {
    s.Add({.wave = Wave::Sine, .hz = 520.0f, .endHz = 300.0f, .hold = 0.08f, .envelope = {0.004f, 0.05f, 0.7f, 0.1f}, .gain = 0.6f});
  }));
  add(OneShot("selectClip", 0.22f, 0.65f, [](SoundSynth& s, Dice&) {
    Blip(s, Note("E6"), 0.0f, 0.04f);
    Blip(s, Note("A6"), 0.06f, 0.08f);
  }));
  add(OneShot("switchClip", 0.14f, 0.7f, [](SoundSynth& s, Dice&) {
    Click(s, 0.0f, 1800.0f, 0.5f);
    // Starts 0.01 s after the click, so the snap comes first and the body of the switch, falling
    // an octave, follows it.
    s.Add({.wave = Wave::Square, .hz = 220.0f, .endHz = 110.0f, .hold = 0.03f, .envelope = {0.001f, 0.03f, 0.5f, 0.06f}, .gain = 0.4f, .duty = 0.5f, .lowPassHz = 1200.0f}, 0.01f);
  }));
  add(OneShot("rotationClip", 0.45f, 0.55f, [](SoundSynth& s, Dice&) {
    // The cutoff climbs from 400 to 3000 Hz while the noise swells, which is heard as something
    // sweeping past; the high-pass keeps rumble out.
    s.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = 0.2f, .envelope = {0.12f, 0.05f, 0.8f, 0.2f}, .gain = 0.5f, .lowPassHz = 400.0f, .lowPassEndHz = 3000.0f, .highPassHz = 200.0f});
  }));
  add(OneShot("pointerClip", 0.06f, 0.6f, [](SoundSynth& s, Dice&) { Click(s, 0.0f, 2600.0f, 0.6f); }));
  add(OneShot("rateClickClip", 0.3f, 0.6f, [](SoundSynth& s, Dice&) { Chime(s, Note("A6"), 0.0f, 0.05f); }));
  add(OneShot("wrongClip", 0.42f, 0.6f, [](SoundSynth& s, Dice&) {
    // Two equal buzzes. Hold and release take 0.17 s, so 0.03 s of silence remains before the
    // second and they are heard as two.
    for (float at : {0.0f, 0.2f})
      s.Add({.wave = Wave::Square, .hz = 196.0f, .endHz = 175.0f, .hold = 0.12f, .envelope = {0.003f, 0.03f, 0.8f, 0.05f}, .gain = 0.5f, .duty = 0.4f, .lowPassHz = 1400.0f}, at);
  }));

  // Coins and rewards.
  add(OneShot("coinPickUpClip", 0.3f, 0.6f, [](SoundSynth& s, Dice&) {
    // The gain is Blip's default, repeated only to reach `duty`: 0.5 makes the coin rounder than
    // the interface blips.
    Blip(s, Note("B5"), 0.0f, 0.05f, 0.35f, 0.5f);
    Blip(s, Note("E6"), 0.06f, 0.14f, 0.35f, 0.5f);
  }));
  add(OneShot("coinGainClip", 0.75f, 0.7f, [](SoundSynth& s, Dice& dice) {
    Arpeggio(s, {"C6", "E6", "G6", "C7"}, 0.0f, 0.07f);
    // The sparkles begin under the second note and outlast the arpeggio, whose last note starts at
    // 0.21 s.
    Sparkles(s, dice, 10, 0.05f, 0.5f, 3000.0f, 6000.0f, 0.15f);
  }));
  add(OneShot("collectClip", 0.5f, 0.65f, [](SoundSynth& s, Dice& dice) {
    Chime(s, Note("E6"), 0.0f, 0.06f);
    Chime(s, Note("B6"), 0.08f, 0.15f);
    Sparkles(s, dice, 5, 0.02f, 0.2f, 4000.0f, 7000.0f, 0.12f);
  }));
  add(OneShot("getHintClip", 0.6f, 0.6f, [](SoundSynth& s, Dice&) {
    s.Add({.wave = Wave::Sine, .hz = Note("G6"), .endHz = Note("C7"), .hold = 0.25f, .envelope = {0.01f, 0.1f, 0.7f, 0.25f}, .gain = 0.5f, .vibratoHz = 7.0f, .vibratoDepth = 0.01f});
    // Enters while the sine is still gliding up, at half the usual gain so that it does not cover
    // the glide.
    Chime(s, Note("E7"), 0.15f, 0.1f, 0.2f);
  }));
  add(OneShot("upgradeClip", 0.8f, 0.7f, [](SoundSynth& s, Dice&) {
    s.Add({.wave = Wave::Saw, .hz = 200.0f, .endHz = 800.0f, .hold = 0.3f, .envelope = {0.01f, 0.1f, 0.6f, 0.1f}, .gain = 0.25f, .lowPassHz = 600.0f, .lowPassEndHz = 4000.0f});
    // Starts at 0.3 s, just as the sweep's hold ends, so the rise seems to land on the arpeggio.
    Arpeggio(s, {"G5", "C6", "E6", "G6"}, 0.3f, 0.06f, 0.35f);
  }));
  add(OneShot("happyClip", 0.9f, 0.7f, [](SoundSynth& s, Dice&) {
    Arpeggio(s, {"C5", "E5", "G5", "E5", "C6"}, 0.0f, 0.09f);
    // Five notes 0.09 s apart end their steps at 0.45 s, so this held C6 arrives as the sixth
    // beat. A change to the step or the number of notes has to move it.
    Blip(s, Note("C6"), 0.45f, 0.25f, 0.2f);
  }));
  add(OneShot("unlockSkinClip", 1.1f, 0.75f, [](SoundSynth& s, Dice& dice) {
    s.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = 0.3f, .envelope = {0.25f, 0.05f, 0.8f, 0.1f}, .gain = 0.25f, .lowPassHz = 500.0f, .lowPassEndHz = 6000.0f, .highPassHz = 300.0f});
    // The three notes share one start and sound as a chord, right after the noise has risen; the
    // sparkles begin at the same moment.
    for (const char* note : {"C6", "E6", "G6"}) Chime(s, Note(note), 0.35f, 0.4f, 0.3f);
    Sparkles(s, dice, 12, 0.35f, 0.9f, 3000.0f, 7000.0f, 0.15f);
  }));
  add(OneShot("unlockGunClip", 0.9f, 0.75f, [](SoundSynth& s, Dice&) {
    Click(s, 0.0f, 900.0f, 0.6f);
    s.Add({.wave = Wave::Square, .hz = 160.0f, .endHz = 120.0f, .hold = 0.05f, .envelope = {0.001f, 0.05f, 0.5f, 0.1f}, .gain = 0.4f, .duty = 0.5f, .lowPassHz = 900.0f});
    Arpeggio(s, {"G5", "D6", "G6"}, 0.2f, 0.1f, 0.35f);
  }));
  add(OneShot("giftPanelClip", 0.9f, 0.65f, [](SoundSynth& s, Dice& dice) {
    Arpeggio(s, {"G5", "B5", "D6", "G6", "B6"}, 0.0f, 0.08f, 0.3f);
    Sparkles(s, dice, 10, 0.1f, 0.7f, 3500.0f, 7500.0f, 0.12f);
  }));
  add(OneShot("giftPopUpClip", 0.3f, 0.65f, [](SoundSynth& s, Dice&) {
    s.Add({.wave = Wave::Sine, .hz = 380.0f, .endHz = 950.0f, .hold = 0.05f, .envelope = {0.002f, 0.03f, 0.7f, 0.12f}, .gain = 0.6f});
    Chime(s, Note("C7"), 0.05f, 0.05f, 0.2f);
  }));
  add(OneShot("collectDrillClip", 0.8f, 0.7f, [](SoundSynth& s, Dice&) {
    // Vibrato at 40 Hz is too fast to be heard as a wobble and turns into the rasp of a motor. The
    // hold ends at 0.3 s, shortly before the arpeggio.
    s.Add({.wave = Wave::Square, .hz = 140.0f, .endHz = 320.0f, .hold = 0.3f, .envelope = {0.01f, 0.05f, 0.7f, 0.1f}, .gain = 0.3f, .vibratoHz = 40.0f, .vibratoDepth = 0.05f, .lowPassHz = 1500.0f});
    Arpeggio(s, {"E6", "G#6", "B6"}, 0.35f, 0.08f, 0.3f);
  }));
  add(OneShot("chestOpen", 1.1f, 0.75f, [](SoundSynth& s, Dice& dice) {
    // The creak's hold and release end at 0.35 s, where the thump of the lid falls; the notes and
    // sparkles follow at 0.4 s. Lengthening the creak means moving all three.
    s.Add({.wave = Wave::Saw, .hz = 90.0f, .endHz = 150.0f, .hold = 0.3f, .envelope = {0.02f, 0.1f, 0.7f, 0.05f}, .gain = 0.3f, .vibratoHz = 12.0f, .vibratoDepth = 0.04f, .lowPassHz = 700.0f});
    Thump(s, 0.35f, 160.0f, 70.0f, 0.2f, 0.4f);
    Arpeggio(s, {"C6", "E6", "G6", "C7"}, 0.4f, 0.07f, 0.3f);
    Sparkles(s, dice, 14, 0.4f, 1.0f, 3000.0f, 7000.0f, 0.15f);
  }));
  add(OneShot("jackpotClip", 1.3f, 0.6f, [](SoundSynth& s, Dice&) {
    // The wheel's ticks, slowing down.
    float at = 0.0f;
    // The gap grows by 0.008 s a tick, from 0.05 s after the first to 0.13 s before the last,
    // while the pitch climbs from 1800 to 2460 Hz. The twelfth tick falls at 0.99 s, so the 1.3 s
    // clip has room for two more at most.
    for (int i = 0; i < 12; ++i) {
      Click(s, at, 1800.0f + 60.0f * static_cast<float>(i), 0.5f);
      at += 0.05f + 0.008f * static_cast<float>(i);
    }
  }));
  add(OneShot("jackpotWinClip", 1.5f, 0.75f, [](SoundSynth& s, Dice& dice) {
    Blip(s, Note("G5"), 0.0f, 0.1f);
    Blip(s, Note("G5"), 0.12f, 0.05f);
    Blip(s, Note("C6"), 0.2f, 0.5f);
    // The chord starts together with the held C6 at 0.2 s and lies an octave below it as its bass.
    for (const char* note : {"C5", "E5", "G5"})
      s.Add({.wave = Wave::Triangle, .hz = Note(note), .hold = 0.6f, .envelope = {0.01f, 0.2f, 0.6f, 0.4f}, .gain = 0.2f}, 0.2f);
    Sparkles(s, dice, 16, 0.2f, 1.2f, 3000.0f, 8000.0f, 0.15f);
  }));
  add(OneShot("fireworkClip", 1.6f, 0.75f, [](SoundSynth& s, Dice& dice) {
    // The whistle of the climb: 0.45 s of hold and 0.05 s of release bring it to 0.5 s, where the
    // burst and the thump go off together.
    s.Add({.wave = Wave::Sine, .hz = 700.0f, .endHz = 2200.0f, .hold = 0.45f, .envelope = {0.05f, 0.1f, 0.5f, 0.05f}, .gain = 0.15f, .vibratoHz = 9.0f, .vibratoDepth = 0.01f});
    NoiseBurst(s, 0.5f, 0.05f, 0.5f, 5000.0f, 300.0f, 0.5f);
    Thump(s, 0.5f, 140.0f, 50.0f, 0.4f, 0.4f);
    // Crackle after the burst. Each piece lasts only 0.035 s and has its own gain, so the 25 of
    // them are heard as scattered grains, not as a hiss.
    for (int i = 0; i < 25; ++i)
      s.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = 0.005f, .envelope = {0.0005f, 0.005f, 0.4f, 0.03f}, .gain = 0.25f * dice.Between(0.4f, 1.0f), .highPassHz = 2500.0f},
            dice.Between(0.6f, 1.45f));
  }));

  // Results.
  add(OneShot("levelCompleteClip", 1.7f, 0.8f, [](SoundSynth& s, Dice& dice) {
    // After the loop `at` is 0.44 s, which places both the closing chord and the sparkles. The
    // chord ends near 1.54 s of 1.7 s, so one more note at the front still fits.
    float at = 0.0f;
    for (const char* note : {"C5", "E5", "G5", "C6"}) {
      Blip(s, Note(note), at, 0.09f, 0.3f);
      at += 0.11f;
    }
    for (const char* note : {"C5", "E5", "G5", "C6"})
      s.Add({.wave = Wave::Square, .hz = Note(note), .hold = 0.7f, .envelope = {0.01f, 0.2f, 0.6f, 0.4f}, .gain = 0.15f, .duty = 0.5f, .vibratoHz = 6.0f, .vibratoDepth = 0.005f, .lowPassHz = 3000.0f}, at);
    Sparkles(s, dice, 10, at, 1.4f, 3000.0f, 7000.0f, 0.1f);
  }));
  add(OneShot("levelFailClip", 1.5f, 0.75f, [](SoundSynth& s, Dice&) {
    float at = 0.0f;
    for (const char* note : {"G4", "F#4", "F4"}) {
      // The cutoff opens from 400 to 1800 Hz on each note, giving a "wah"; the final note below
      // reverses it and closes. Steps of 0.28 s leave a sliver of silence after 0.27 s of sound.
      s.Add({.wave = Wave::Saw, .hz = Note(note), .hold = 0.22f, .envelope = {0.01f, 0.05f, 0.8f, 0.05f}, .gain = 0.35f, .lowPassHz = 400.0f, .lowPassEndHz = 1800.0f}, at);
      at += 0.28f;
    }
    s.Add({.wave = Wave::Saw, .hz = Note("E4"), .endHz = Note("D4"), .hold = 0.45f, .envelope = {0.01f, 0.05f, 0.8f, 0.15f}, .gain = 0.35f, .vibratoHz = 6.0f, .vibratoDepth = 0.015f, .lowPassHz = 1800.0f, .lowPassEndHz = 400.0f}, at);
  }));

  // Characters and level objects.
  add(OneShot("jumpClip", 0.28f, 0.6f, [](SoundSynth& s, Dice&) {
    s.Add({.wave = Wave::Square, .hz = 280.0f, .endHz = 720.0f, .hold = 0.12f, .envelope = {0.002f, 0.05f, 0.7f, 0.1f}, .gain = 0.4f, .lowPassHz = 3000.0f});
  }));
  add(Laugh("laughClip", 1.0f, 290.0f, Wave::Saw, 1800.0f));
  add(Laugh("laughClipEnemy", 1.05f, 150.0f, Wave::Square, 1100.0f));
  // Three variants under one name. Enemies fall to 0.55 of their pitch on a square wave, the
  // player to 0.6 on a saw, so the two can be told apart.
  for (float pitch : {420.0f, 360.0f, 480.0f}) add(Cry("hurtEnemy", pitch, pitch * 0.55f, Wave::Square));
  for (float pitch : {520.0f, 600.0f, 460.0f}) add(Cry("hurtPlayer", pitch, pitch * 0.6f, Wave::Saw));
  for (int voices : {9, 12}) {
    add(OneShot("cheerClips", 1.2f, 0.7f, [voices](SoundSynth& s, Dice& dice) {
      // A small crowd: voices that rise and waver, over breath noise.
      for (int i = 0; i < voices; ++i) {
        // Kept in a variable because the end pitch is a ratio of it: a voice at 200 Hz rises to
        // between 240 and 300 Hz, whatever pitch was drawn.
        const float hz = dice.Between(180.0f, 420.0f);
        // Each voice is quiet because up to twelve sound at once. The latest start, longest hold
        // and release add up to 0.15 + 0.8 + 0.25 = 1.2 s, exactly the clip, so none of the ranges
        // can grow without a longer clip.
        s.Add({.wave = Wave::Saw, .hz = hz, .endHz = hz * dice.Between(1.2f, 1.5f), .hold = dice.Between(0.5f, 0.8f), .envelope = {0.08f, 0.2f, 0.7f, 0.25f}, .gain = 0.1f, .vibratoHz = dice.Between(5.0f, 8.0f), .vibratoDepth = 0.02f, .lowPassHz = 1600.0f},
              dice.Between(0.0f, 0.15f));
      }
      s.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = 0.6f, .envelope = {0.1f, 0.2f, 0.6f, 0.3f}, .gain = 0.2f, .lowPassHz = 3000.0f, .highPassHz = 800.0f});
    }));
  }
  for (const char* note : {"E6", "G6", "C7"}) {
    // The pitch is worked out while the recipe is made, and the function keeps only the number.
    // The sparkles are tuned to two to three times it, so they rise with each variant.
    add(OneShot("stars", 0.6f, 0.7f, [hz = Note(note)](SoundSynth& s, Dice& dice) {
      Chime(s, hz, 0.0f, 0.15f, 0.5f);
      Sparkles(s, dice, 4, 0.02f, 0.25f, hz * 2.0f, hz * 3.0f, 0.1f);
    }));
  }
  for (int shards : {14, 18, 22}) {
    add(OneShot("iceBrokenClips", 0.7f, 0.7f, [shards](SoundSynth& s, Dice& dice) {
      NoiseBurst(s, 0.0f, 0.02f, 0.25f, 9000.0f, 2500.0f, 0.4f);
      // The number of shards is the only thing that sets the three variants apart by design;
      // pitches and times are drawn.
      Sparkles(s, dice, shards, 0.0f, 0.4f, 2500.0f, 7000.0f, 0.3f);
    }));
  }
  add(OneShot("medicineEatClip", 0.45f, 0.65f, [](SoundSynth& s, Dice&) {
    // Two rising gulps 0.15 s apart, then the chime at 0.3 s once the second has been swallowed.
    for (float at : {0.0f, 0.15f})
      s.Add({.wave = Wave::Sine, .hz = 300.0f, .endHz = 700.0f, .hold = 0.06f, .envelope = {0.005f, 0.03f, 0.7f, 0.06f}, .gain = 0.55f}, at);
    Chime(s, Note("A6"), 0.3f, 0.04f, 0.2f);
  }));
  add(OneShot("gunReloadClip", 0.5f, 0.7f, [](SoundSynth& s, Dice&) {
    Click(s, 0.0f, 1300.0f, 0.6f);
    s.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = 0.1f, .envelope = {0.02f, 0.05f, 0.5f, 0.05f}, .gain = 0.15f, .lowPassHz = 2500.0f, .highPassHz = 800.0f}, 0.05f);
    // The closing click is lower than the first and shares its start with the thump, so the slide
    // noise between them ends in one solid knock.
    Click(s, 0.25f, 900.0f, 0.7f);
    Thump(s, 0.25f, 300.0f, 150.0f, 0.08f, 0.3f);
  }));
  add(OneShot("doorOpenClip", 0.85f, 0.6f, [](SoundSynth& s, Dice&) {
    // The rumble and the noise below have the same hold and envelope, so they start and stop as
    // one sound. The stop itself is a clip of its own, doorEndOpenClip.
    s.Add({.wave = Wave::Saw, .hz = 55.0f, .endHz = 70.0f, .hold = 0.6f, .envelope = {0.05f, 0.1f, 0.8f, 0.15f}, .gain = 0.4f, .vibratoHz = 14.0f, .vibratoDepth = 0.08f, .lowPassHz = 500.0f});
    s.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = 0.6f, .envelope = {0.05f, 0.1f, 0.8f, 0.15f}, .gain = 0.2f, .lowPassHz = 900.0f, .highPassHz = 150.0f});
  }));
  add(OneShot("doorEndOpenClip", 0.35f, 0.7f, [](SoundSynth& s, Dice&) {
    Thump(s, 0.0f, 130.0f, 55.0f, 0.3f, 0.6f);
    NoiseBurst(s, 0.0f, 0.02f, 0.15f, 1500.0f, 200.0f, 0.3f);
  }));
  add(OneShot("laserHitClip", 0.32f, 0.6f, [](SoundSynth& s, Dice&) {
    s.Add({.wave = Wave::Square, .hz = 1900.0f, .endHz = 280.0f, .hold = 0.12f, .envelope = {0.001f, 0.04f, 0.7f, 0.15f}, .gain = 0.4f, .vibratoHz = 60.0f, .vibratoDepth = 0.05f, .lowPassHz = 5000.0f});
    NoiseBurst(s, 0.0f, 0.01f, 0.1f, 6000.0f, 1500.0f, 0.15f);
  }));
  add(OneShot("impactRockClip", 0.4f, 0.75f, [](SoundSynth& s, Dice&) {
    NoiseBurst(s, 0.0f, 0.02f, 0.25f, 700.0f, 150.0f, 0.6f);
    Thump(s, 0.0f, 120.0f, 50.0f, 0.3f, 0.6f);
  }));
  add(OneShot("groundHitClip", 0.45f, 0.75f, [](SoundSynth& s, Dice& dice) {
    NoiseBurst(s, 0.0f, 0.04f, 0.3f, 1600.0f, 200.0f, 0.5f);
    Thump(s, 0.0f, 90.0f, 40.0f, 0.35f, 0.6f);
    // Loose debris: six tiny bursts that start at least 0.05 s after the impact, so that they do
    // not blur it.
    for (int i = 0; i < 6; ++i) NoiseBurst(s, dice.Between(0.05f, 0.25f), 0.005f, 0.04f, 2500.0f, 800.0f, 0.15f);
  }));

  // The rocket.
  add(OneShot("exploreClip", 1.3f, 0.9f, [](SoundSynth& s, Dice&) { Boom(s, 1.3f, 38.0f, 0.6f); }));
  add(OneShot("exploreBombClip", 1.7f, 0.9f, [](SoundSynth& s, Dice& dice) {
    // Longer and deeper than exploreClip: the thump falls from 75 to 30 Hz there, against 95 to 38
    // Hz for the plain explosion.
    Boom(s, 1.7f, 30.0f, 0.6f);
    for (int i = 0; i < 10; ++i) NoiseBurst(s, dice.Between(0.1f, 0.9f), 0.006f, 0.06f, 3000.0f, 600.0f, 0.12f);
  }));
  add(OneShot("rocketStart", 0.7f, 0.7f, [](SoundSynth& s, Dice&) {
    s.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = 0.3f, .envelope = {0.08f, 0.1f, 0.7f, 0.3f}, .gain = 0.5f, .lowPassHz = 300.0f, .lowPassEndHz = 5000.0f, .highPassHz = 120.0f});
    Thump(s, 0.0f, 220.0f, 70.0f, 0.3f, 0.35f);
  }));
  add(DroneLoop("rocketRun", 1.0f, 0.25f, 0.55f, [](SoundSynth& s, Dice&) {
    const float hold = 1.3f;  // past the end, for the crossfade
    // No fade at either end: a level that rose or fell would be heard as a pulse each time the
    // loop comes round. The same goes for drillRun.
    const Envelope steady{0.0f, 0.0f, 1.0f, 0.0f};
    s.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = hold, .envelope = steady, .gain = 0.45f, .lowPassHz = 1300.0f, .highPassHz = 150.0f});
    // 72 Hz and its 9 Hz vibrato both complete whole cycles in the 1.0 s loop, which helps the
    // crossfaded ends to line up; the same holds for the tones of drillRun.
    s.Add({.wave = Wave::Saw, .hz = 72.0f, .hold = hold, .envelope = steady, .gain = 0.3f, .vibratoHz = 9.0f, .vibratoDepth = 0.03f, .lowPassHz = 450.0f});
    s.Add({.wave = Wave::Noise, .hz = 2200.0f, .hold = hold, .envelope = steady, .gain = 0.12f, .lowPassHz = 4000.0f, .highPassHz = 1500.0f});
  }));
  add(DroneLoop("drillRun", 1.0f, 0.25f, 0.55f, [](SoundSynth& s, Dice&) {
    // Has to cover the 1.0 s loop and the 0.25 s passed after it, 1.25 s together.
    const float hold = 1.3f;
    const Envelope steady{0.0f, 0.0f, 1.0f, 0.0f};
    s.Add({.wave = Wave::Square, .hz = 110.0f, .hold = hold, .envelope = steady, .gain = 0.25f, .duty = 0.3f, .vibratoHz = 32.0f, .vibratoDepth = 0.06f, .lowPassHz = 1400.0f});
    // One hertz above twice the square's 110 Hz, so the two drift against each other about once a
    // second, one full turn per loop. Both share the same vibrato and so move as one motor.
    s.Add({.wave = Wave::Saw, .hz = 221.0f, .hold = hold, .envelope = steady, .gain = 0.15f, .vibratoHz = 32.0f, .vibratoDepth = 0.06f, .lowPassHz = 2200.0f});
    s.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = hold, .envelope = steady, .gain = 0.25f, .lowPassHz = 3500.0f, .highPassHz = 700.0f});
  }));
  return recipes;
}
