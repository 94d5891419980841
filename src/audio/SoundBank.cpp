#include "audio/SoundBank.h"

#include <algorithm>

#include "audio/SoundRecipes.h"

namespace {
std::vector<SoundBank::Recipe> AllRecipes() {
  std::vector<SoundBank::Recipe> all = EffectRecipes();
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

void SoundBank::SynthesizeStep(size_t i) {
  Step& step = steps_.at(i);
  if (step.clip) return;
  // The step number seeds the noise, so every run sounds the same.
  auto samples = step.recipe.make(step.recipe.seconds, static_cast<uint32_t>(i) + 1);
  step.clip = std::make_unique<AudioClip>(step.recipe.name, std::move(samples));
}

void SoundBank::SynthesizeRemaining() {
  for (size_t i = 0; i < steps_.size(); ++i)
    SynthesizeStep(i);
}

bool SoundBank::IsComplete() const {
  return std::all_of(steps_.begin(), steps_.end(), [](const Step& step) { return step.clip != nullptr; });
}

const AudioClip* SoundBank::Clip(std::string_view name) const {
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
