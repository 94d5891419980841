/*
 * Turns recipes into clips, one step each, on the caller's thread or through a background worker.
 * The worker fills `synthesized_` and HandOver moves finished slots into `steps_`, which the
 * lookups read. Job, slot and step share one index, and that index also seeds the clip.
 */
#include "audio/SoundBank.h"

#include <algorithm>

#include "audio/SoundRecipes.h"
#include "platform/BackgroundJobs.h"

namespace {
// The step number seeds the noise, so every run sounds the same.
std::unique_ptr<AudioClip> Synthesize(const SoundBank::Recipe& recipe, size_t step) {
  return std::make_unique<AudioClip>(recipe.name, recipe.make(recipe.seconds, static_cast<uint32_t>(step) + 1));
}

std::vector<SoundBank::Recipe> AllRecipes() {
  std::vector<SoundBank::Recipe> all = EffectRecipes();
  // Elements of a braced list are const, so `family` is a copy whose recipes may be moved out.
  for (auto family : {CharacterVoiceRecipes(), MusicRecipes()})
    for (auto& recipe : family) all.push_back(std::move(recipe));
  return all;
}
}  // namespace

SoundBank::SoundBank() : SoundBank(AllRecipes()) {}

SoundBank::SoundBank(std::vector<Recipe> recipes) {
  steps_.reserve(recipes.size());
  for (auto& recipe : recipes) steps_.push_back({std::move(recipe), nullptr});
}

SoundBank::~SoundBank() { StopBackgroundSynthesis(); }

void SoundBank::SynthesizeStep(size_t i) {
  Step& step = steps_.at(i);
  if (!step.clip) step.clip = Synthesize(step.recipe, i);
}

void SoundBank::SynthesizeRemaining() {
  for (size_t i = 0; i < steps_.size(); ++i)
    if (!HandOver(i)) SynthesizeStep(i);
}

void SoundBank::StartBackgroundSynthesis() {
  // The old worker's jobs write into `synthesized_`, so it must be gone before the slots are
  // cleared.
  StopBackgroundSynthesis();
  synthesized_.clear();
  synthesized_.resize(steps_.size());
  std::vector<std::function<void()>> jobs;
  jobs.reserve(steps_.size());
  for (size_t i = 0; i < steps_.size(); ++i) {
    if (steps_[i].clip) {
      // An empty job keeps job numbers equal to step indexes.
      jobs.emplace_back([] {});
      continue;
    }
    jobs.emplace_back([recipe = steps_[i].recipe, i, &slot = synthesized_[i]] { slot = Synthesize(recipe, i); });
  }
  worker_ = std::make_unique<BackgroundJobs>(std::move(jobs));
}

bool SoundBank::HandOver(size_t i) {
  Step& step = steps_.at(i);
  // A count of 3 releases steps 0 to 2; higher slots may still be being written.
  if (!step.clip && worker_ && worker_->Poll() > i) step.clip = std::move(synthesized_[i]);
  return step.clip != nullptr;
}

void SoundBank::StopBackgroundSynthesis() { worker_.reset(); }

bool SoundBank::IsComplete() const {
  return std::all_of(steps_.begin(), steps_.end(), [](const Step& step) { return step.clip != nullptr; });
}

const AudioClip* SoundBank::Clip(std::string_view name) const {
  // The first match decides: null while it is unmade, even if a later variant is ready.
  for (const Step& step : steps_)
    if (step.recipe.name == name) return step.clip.get();
  return nullptr;
}

std::vector<const AudioClip*> SoundBank::Clips(std::string_view name) const {
  std::vector<const AudioClip*> clips;
  for (const Step& step : steps_)
    if (step.recipe.name == name && step.clip) clips.push_back(step.clip.get());
  return clips;
}
