#pragma once
// Every clip of the game, synthesized by our own recipes. Synthesis runs in steps (one clip a
// step) so that a loading screen can show progress; clips are looked up by their field name
// on the sound manager ("buttonclick", "hurtEnemy", "bgGames", ...), and a name with variants
// (clip arrays) has several in order.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"

class SoundBank {
 public:
  struct Recipe {
    std::string name;
    float seconds = 0.0f;  // the clip's length
    bool loop = false;     // plays looped: its end runs on into its start
    std::function<std::vector<float>(float seconds, uint32_t seed)> make;
  };

  SoundBank();
  // A bank of other recipes (tests).
  explicit SoundBank(std::vector<Recipe> recipes);

  size_t StepCount() const { return steps_.size(); }
  const Recipe& StepRecipe(size_t i) const { return steps_[i].recipe; }
  // Synthesizes step `i`; a step already done keeps its clip (others may hold it).
  void SynthesizeStep(size_t i);
  // Every step not done yet.
  void SynthesizeRemaining();
  bool IsComplete() const;
  // The clip of step `i`, null until it is synthesized.
  const AudioClip* StepClip(size_t i) const { return steps_[i].clip.get(); }

  // The first clip of that name, or null.
  const AudioClip* Clip(std::string_view name) const;
  // Every clip of that name, in order.
  std::vector<const AudioClip*> Clips(std::string_view name) const;

 private:
  struct Step {
    Recipe recipe;
    std::unique_ptr<AudioClip> clip;
  };
  std::vector<Step> steps_;
};
