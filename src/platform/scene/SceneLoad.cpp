/*
 * Runs at most one step per Update, and activates in a later Update than the one that completed
 * the last step.
 */
#include "platform/scene/SceneLoad.h"

#include "platform/Log.h"

float SceneLoad::progress() const {
  if (steps_.empty()) return kReadyProgress;
  // With 2 of 4 steps complete this gives 0.9 * 2 / 4 = 0.45.
  return kReadyProgress * static_cast<float>(next_) / static_cast<float>(steps_.size());
}

void SceneLoad::Update() {
  if (done_) return;
  if (!isReady()) {
    const SceneLoadStep& step = steps_[next_];
    if (step.run && !step.run()) return;
    Log::Info("LOADING: {} done", step.name);
    ++next_;
    return;
  }
  if (!allowSceneActivation) return;
  done_ = true;
  if (activation_) activation_();
}
