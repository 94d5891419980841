// The music loops: short chiptune tunes for the home screen, the levels, the shop, the gift and
// chest panels, the lucky spin, the lost level and dancing.

#include "audio/SoundRecipes.h"
#include "audio/Tune.h"

namespace {

// Music sits under the effects.
constexpr float kMusicPeak = 0.6f;

// Wraps a tune as a looping recipe. The lambda owns the tune, so the recipe can be copied to a
// worker and rendered there later.
SoundBank::Recipe Music(std::string name, Tune tune) {
  // Read before the tune is moved into the lambda below, after which it could no longer be
  // measured reliably.
  const float seconds = tune.seconds();
  // The length argument goes unused: RenderTune gets the tune itself, with the seed and the peak.
  return {std::move(name), seconds, true, [tune = std::move(tune)](float, uint32_t seed) { return RenderTune(tune, seed, kMusicPeak); }};
}

}  // namespace

// A recipe's place in the whole bank seeds its noise, and the music comes last there. A tune added
// at the end leaves the other seeds alone; one added in the middle shifts those after it. Names
// must match the strings SoundManage looks up, or that music stays null or empty there.
std::vector<SoundBank::Recipe> MusicRecipes() {
  std::vector<SoundBank::Recipe> recipes;
  // The two melody literals join into one string, so the space ending the first keeps its last dot
  // apart from the next 3. The melody has eight symbols to a chord, here 64 to eight, and the
  // other tunes keep that ratio.
  recipes.push_back(Music("bgHomes", {.bpm = 124.0f, .rootNote = 72, .chords = "1 6 4 5 1 6 4 5",
                                      .melody = "3 - 5 - 6 5 3 - 1 - 3 - 6, - . . 4 - 6 - 1' 6 4 - 5 - 4 3 2 - . . "
                                                "3 - 5 - 6 5 3 - 1 - 3 5 6 - 5 3 4 - 6 - 1' - 2' 1' 7 - 5 - 1' - - .",
                                      .drums = "k...s...k.k.s...", .leadDuty = 0.5f, .arpeggioGain = 0.08f}));
  // Shares its name with the next tune: SoundManage collects both into `bgGames` and draws one at
  // random when game music starts.
  recipes.push_back(Music("bgGames", {.bpm = 136.0f, .rootNote = 69, .minor = true, .chords = "1 6 3 7 1 6 3 7",
                                      .melody = "1 - 3 5 1' - 7 5 6 - 5 3 4 - 3 2 3 - 5 - 3 2 1 2 7, - 2 - 5 - . . "
                                                "1 - 3 5 1' - 7 5 6 - 1' 6 4 - 3 4 5 - 3 5 7 - 5 7 2' - 1' - 7 - . .",
                                      .drums = "k.h.s.hkk.h.s.h.", .arpeggioGain = 0.07f}));
  recipes.push_back(Music("bgGames", {.bpm = 128.0f, .rootNote = 67, .chords = "1 4 6 5 1 4 5 1",
                                      .melody = "5 - 3 - 5 6 5 3 4 - 6 - 1' - 6 . 6 5 3 5 6 - 1' - 7 - 5 - 2' - . . "
                                                "5 - 3 - 5 6 5 3 4 - 6 - 1' - 2' . 3' - 2' 1' 7 - 6 7 1' - - - . . . .",
                                      .drums = "k.hhs.h.k.hhs.hs", .lead = Wave::Saw, .leadGain = 0.22f}));
  // Looked up with Clip, which takes the first recipe of a name, so a second danceBG would not be
  // heard.
  recipes.push_back(Music("danceBG", {.bpm = 116.0f, .rootNote = 64, .minor = true, .chords = "1 1 6 7",
                                      .melody = "1' . 1' 7 1' . 5 . 6 . 6 5 6 . 3 . 4 . 4 3 4 . 6 . 5 - 7 - 2' - 5 .",
                                      .drums = "k.h.k.h.k.h.k.hh", .drumGain = 0.45f}));
  recipes.push_back(Music("shopMusic", {.bpm = 126.0f, .rootNote = 72, .chords = "1 4 2 5 1 4 2 5",
                                        .melody = "1 3 5 3 6 - 5 . 4 6 1' 6 5 - 3 . 2 4 6 4 5 - 4 . 5 7 2' 7 1' - - . "
                                                  "1 3 5 3 6 - 5 . 4 6 1' 6 2' - 1' . 6 4 2 4 7, 2 5 7 1' - - - . . . .",
                                        .drums = "k...h.s.k.h.s.h.", .lead = Wave::Triangle, .leadGain = 0.4f, .arpeggioGain = 0.06f}));
  recipes.push_back(Music("giftMusic", {.bpm = 128.0f, .rootNote = 72, .chords = "1 5 6 3 4 1 4 5",
                                        .melody = "5 - 1' - 7 - 5 - 3 - 5 - 2' - . . 1' - 3' - 2' - 1' - 7 - 5 - 7 - . . "
                                                  "6 - 1' - 4' - 3' - 1' - 5 - 3 - . . 4 - 6 - 1' - 6 - 5 - 7 - 2' - . .",
                                        .drums = "k.h.s.h.k.h.s.hh", .leadDuty = 0.125f, .arpeggioGain = 0.09f}));
  // Half as many chords as the shop and gift tunes, so half the melody too: 32 symbols for four
  // chords.
  recipes.push_back(Music("chestMusic", {.bpm = 100.0f, .rootNote = 67, .minor = true, .chords = "1 4 7 3",
                                         .melody = "1 - 3 - 5 - 4 3 4 - 6 - 1' - 7 6 7 - 2' - 5 - 4 2 3 - 5 - 1' - - .",
                                         .drums = "k..hs..hk.k.s..h", .lead = Wave::Triangle, .leadGain = 0.4f, .arpeggioGain = 0.08f}));
  recipes.push_back(Music("spinMusic", {.bpm = 150.0f, .rootNote = 72, .chords = "1 4 5 1 1 4 5 1",
                                        .melody = "1 3 5 1' 5 3 1 3 4 6 1' 4' 1' 6 4 6 5 7 2' 5' 2' 7 5 7 1' - 5 - 1' - . . "
                                                  "3' 2' 1' 5 3' 2' 1' 5 4' 3' 2' 1' 6 - 4 - 5 - 7 - 2' - 5' - 1'' - - - . . . .",
                                        .drums = "k.hsk.hsk.hsk.ss", .leadDuty = 0.25f}));
  // Started by Play_LoseGameMusic on the looping music player, so it goes round until another
  // music change or StopMusic.
  recipes.push_back(Music("levelFailMusicClip", {.bpm = 84.0f, .rootNote = 69, .minor = true, .chords = "1 4 6 5",
                                                 .melody = "5 - 4 - 3 - 2 - 1 - - - 7, - . . 6 - 5 - 4 - 3 - 2 - 3 4 2 - . .",
                                                 .drums = "k.......s.......", .lead = Wave::Triangle, .leadGain = 0.4f,
                                                 .arpeggioGain = 0.05f, .drumGain = 0.25f}));
  return recipes;
}
