#include "ui/RewardedOffer.h"

#include "core/GameController.h"
#include "services/AnalyticsManager.h"
#include "services/FirstOpenController.h"
#include "services/MasterControl.h"

namespace RewardedOffer {

void Request(std::string firstSessionEvent, std::function<void()> onWatched) {
  if (!MasterControl::Instance) return;
  MasterControl::Instance->ShowRewardedAd(
      [firstSessionEvent = std::move(firstSessionEvent), onWatched = std::move(onWatched)](bool watched) {
        if (!watched) return;
        LogEvent("ADS_REWARD");
        if (FirstOpenController::instance && FirstOpenController::instance->IsOpenFirst()) LogEvent(firstSessionEvent);
        onWatched();
      });
}

void LogEvent(const std::string& eventName) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(eventName);
}

void LogEvent(const std::string& eventName, int number) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(eventName, number);
}

bool IsTest() { return GameController::Instance && GameController::Instance->isTest; }

}  // namespace RewardedOffer
