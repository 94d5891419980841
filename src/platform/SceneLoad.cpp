/*
 * Works through the loading steps in order over successive Update calls, then runs the activation
 * once, when it is allowed.
 */
#include "platform/SceneLoad.h"

#include "platform/Engine.h"
#include "platform/Log.h"

float SceneLoad::progress() const {
  if (steps_.empty()) return kReadyProgress;
  return kReadyProgress * static_cast<float>(next_) / static_cast<float>(steps_.size());
}

const std::string& SceneLoad::nextStepName() const {
  static const std::string none;
  return isReady() ? none : steps_[next_].name;
}

void SceneLoad::Update() {
  if (done_) return;
  if (!isReady()) {
    const Clock& clock = Engine::Current().clock();
    const double start = clock.Seconds();
    // The test comes after the step, so each call runs at least one, and exactly one when the
    // budget is 0.
    do {
      const SceneLoadStep& step = steps_[next_];
      if (step.run) step.run();
      Log::Info("LOADING: {} done", step.name);
      ++next_;
    } while (!isReady() && frameBudgetSeconds > 0.0 && clock.Seconds() - start < frameBudgetSeconds);
    return;
  }
  if (!allowSceneActivation) return;
  done_ = true;
  if (activation_) activation_();
}
