/*
 * Passes advertisement requests to the provider and guards the answers. Each rewarded request gets
 * a new number, and only the answer carrying the pending number reaches its callback.
 * Interstitials go through the pacing first, and only those really shown are recorded there.
 */
#include "services/MasterControl.h"

#include "core/LevelManage.h"
#include "core/LevelMode.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

MasterControl* MasterControl::Instance = nullptr;

void MasterControl::Awake() {
  if (!Instance) Instance = this;
}

void MasterControl::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MasterControl::ShowRewardedAd(std::function<void(bool)> callback) {
  const unsigned long long request = ++lastRequest_;
  if (pendingReward_) Log::Info("ADS: rewarded video {} replaces unanswered request {}", request, pendingRequest_);
  pendingReward_ = std::move(callback);
  pendingRequest_ = request;
  Log::Info("ADS: rewarded video {} requested (games this run: {})", request, countGame);
  // The pending state is set before this call because the provider may answer inside it. The
  // callback may even request another video there, which is why the number is compared again
  // below.
  provider_->PlayRewarded([this, request](bool watched) { Answer(request, watched); });
  // A provider that answered at once showed nothing.
  if (pendingRequest_ == request && pendingReward_) SetVideoOnScreen(true);
}

void MasterControl::SetVideoOnScreen(bool onScreen) {
  // Focus messages go out only on a change, so a video replacing one on screen sends no second
  // focus loss.
  if (videoOnScreen_ == onScreen) return;
  videoOnScreen_ = onScreen;
  gameObject().scene().SendApplicationFocus(!onScreen);
}

void MasterControl::Answer(unsigned long long request, bool watched) {
  if (request != pendingRequest_ || !pendingReward_) {
    Log::Info("ADS: answer to replaced rewarded video {} dropped", request);
    return;
  }
  Log::Info("ADS: rewarded video {} {}", request, watched ? "watched to the end" : "closed early");
  SetVideoOnScreen(false);
  // Cleared before the call: the callback may ask for the next video.
  auto callback = std::move(pendingReward_);
  pendingReward_ = nullptr;
  callback(watched);
}

bool MasterControl::ShowInterstitialAd(InterstitialMoment moment) {
  // Outside normal mode the level stays empty, and the first-level rule is not applied.
  std::optional<int> level;
  if (const LevelManage* levels = LevelManage::Instance; levels && levels->currentMode == kLevelModeNormal)
    level = levels->currentLevel;
  const double played = Time::time();
  if (!pacing_.Allows(moment, level, played, InterstitialRules::FromPrefs())) {
    Log::Info("ADS: interstitial held back by its pacing");
    return false;
  }
  const bool shown = provider_->PlayInterstitial();
  // A request that showed nothing leaves the pacing alone, so the next one need not wait for a new
  // gap.
  if (shown) pacing_.Shown(played);
  Log::Info("ADS: interstitial requested ({})", shown ? "shown" : "not shown");
  return shown;
}
