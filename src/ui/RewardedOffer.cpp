/*
 * Carries a video offer from the request to the grant. Request gives MasterControl a callback that
 * owns the event name and both functions, so nothing of the caller's arguments has to outlive the
 * call. WhileThisLevelPlays supplies a `stillDue` test for offers made during a level.
 */
#include "ui/RewardedOffer.h"

#include "core/GameController.h"
#include "platform/Log.h"
#include "services/AnalyticsManager.h"
#include "services/FirstOpenController.h"
#include "services/MasterControl.h"

namespace RewardedOffer {

void Request(std::string firstSessionEvent, std::function<bool()> stillDue, std::function<void()> onWatched) {
  if (!MasterControl::Instance) return;
  MasterControl::Instance->ShowRewardedAd(
      [firstSessionEvent = std::move(firstSessionEvent), stillDue = std::move(stillDue),
       onWatched = std::move(onWatched)](bool watched) {
        if (!watched) return;
        // Neither `stillDue` nor `onWatched` is tested for being empty, so callers must pass both.
        if (!stillDue()) {
          Log::Info("ADS: reward of an offer whose moment has passed dropped");
          return;
        }
        LogEvent("ADS_REWARD");
        const bool firstRun = FirstOpenController::instance && FirstOpenController::instance->IsOpenFirst();
        if (firstRun && !firstSessionEvent.empty()) LogEvent(firstSessionEvent);
        onWatched();
      });
}

void LogEvent(const std::string& eventName) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(eventName);
}

void LogEvent(const std::string& eventName, int number) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(eventName, number);
}

std::function<bool()> WhileThisLevelPlays() {
  const GameController* controller = GameController::Instance;
  if (!controller) return [] { return false; };
  // Keeps the attempt number, not the controller, which is looked up again at the answer. An offer
  // from attempt 7 answered during attempt 8 gives false.
  return [attempt = controller->levelAttempt()] {
    const GameController* now = GameController::Instance;
    return now && now->isPlaying && now->levelAttempt() == attempt;
  };
}

bool IsTest() { return GameController::Instance && GameController::Instance->isTest; }

}  // namespace RewardedOffer
