#pragma once
// Every clip of the game, synthesized by our own recipes. Synthesis runs in steps (one clip a
// step) so that a loading screen can show progress, either here or on a worker thread that
// hands finished clips over; clips are looked up by their field name on the sound manager
// ("buttonclick", "hurtEnemy", "bgGames", ...), and a name with variants (clip arrays) has
// several in order. The bank itself is used from the main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

class BackgroundJobs;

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
  // Waits for a clip the worker is making.
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  size_t StepCount() const { return steps_.size(); }
  const Recipe& StepRecipe(size_t i) const { return steps_[i].recipe; }
  // Synthesizes step `i`; a step already done keeps its clip (others may hold it).
  void SynthesizeStep(size_t i);
  // Every step not done yet; what the worker has finished is taken over.
  void SynthesizeRemaining();

  // Starts synthesizing every step not done yet on a worker thread, in step order. The worker
  // works on copies of the recipes, so the bank stays the main thread's.
  void StartBackgroundSynthesis();
  // Takes step `i`'s clip over from the worker once it is made; true when the step has its clip.
  bool HandOver(size_t i);
  // Drops what the worker has not started and waits for the clip it is making.
  void StopBackgroundSynthesis();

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
  // The worker's results, one per step; slot i is the worker's until it counts job i finished.
  std::vector<std::unique_ptr<AudioClip>> synthesized_;
  std::unique_ptr<BackgroundJobs> worker_;
};
