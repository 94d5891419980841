/*
 * Runs a background load and turns its progress into a steadily moving bar, percentage and rocket.
 * Start launches LoadIE, which creates the loader with its activation held back and raises
 * isLoading; from then on Update eases the shown value towards the loader's progress. Once the bar
 * is full and minTime has passed, Update releases the activation and clears the flag, which stops
 * both itself and the caption loop.
 */
#include "ui/LoadingScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace {
constexpr double kCaptionStep = 0.3;  // seconds per caption

float MoveTowards(float current, float target, float maxDelta) {
  // The last step lands on the target itself, so the value neither overshoots nor trembles around
  // it.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

std::string LoadingScene::toPercent(int value) { return (value <= 9 ? "0" : "") + std::to_string(value) + "%"; }

void LoadingScene::Start() { StartSequence(LoadIE()); }

Sequence LoadingScene::LoadIE() {
  co_await EndOfFrame();
  isLoading = true;
  // Both members are moved from here, so they must be filled in before this line runs.
  asyncLoad = &gameObject().AddComponent<SceneLoad>(std::move(mainSceneSteps), std::move(activateMainScene));
  asyncLoad->allowSceneActivation = false;
  StartSequence(CaptionIE());
  if (rocketIcon) temp = rocketIcon->offset;
}

void LoadingScene::Update() {
  if (!isLoading) return;
  const float deltaTime = static_cast<float>(Time::deltaTime());
  timer += deltaTime;
  // Scaled so that the bar is full when the load is ready, even though activation is still held
  // back.
  targetValue = asyncLoad->progress() / SceneLoad::kReadyProgress;
  // At 0.25 bars per second a full bar takes at least 4 s, so minTime (1.3 s) decides only with a
  // multiplier above about 0.77.
  currentValue = MoveTowards(currentValue, targetValue, progressAnimationMultiplier * deltaTime);
  // Cut, not rounded: 0.999 still shows 99%.
  percent = static_cast<int>(currentValue * 100.0f);
  if (percentText) percentText->SetText(toPercent(percent));
  if (fillImg) fillImg->fillAmount = currentValue;
  if (rocketIcon) rocketIcon->offset = {loadingImgSizeX * currentValue, temp.y};
  if (std::abs(currentValue - 1.0f) <= std::numeric_limits<float>::epsilon() && timer > minTime) {
    asyncLoad->allowSceneActivation = true;
    isLoading = false;
  }
}

Sequence LoadingScene::CaptionIE() {
  static constexpr const char* kCaptions[] = {"Loading .", "Loading ..", "Loading ...", "Loading "};
  // The flag is checked once per round of four captions, so a round already begun runs on for up
  // to 1.2 s.
  while (isLoading) {
    for (const char* caption : kCaptions) {
      if (loadingText) loadingText->SetText(caption);
      co_await WaitForSeconds(kCaptionStep);
    }
  }
}
