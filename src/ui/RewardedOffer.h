#pragma once
// The one protocol of every rewarded offer: ask for a video, and only when it was watched log
// "ADS_REWARD", the first-session event during the first run, then run the screen's own grant
// (which logs the screen's events). A skipped video changes nothing.

#include <functional>
#include <string>

namespace RewardedOffer {

// `firstSessionEvent` is the screen's spelling, with its trailing blank.
void Request(std::string firstSessionEvent, std::function<void()> onWatched);

// Analytics through AnalyticsManager when it is there.
void LogEvent(const std::string& eventName);
void LogEvent(const std::string& eventName, int number);

// The developer flag of the game controller.
bool IsTest();

}  // namespace RewardedOffer
