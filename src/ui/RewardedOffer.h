#pragma once
// The one protocol of every rewarded offer: ask for a video, and only when it was watched, and
// the moment the offer was made for still lasts, log "ADS_REWARD", the first-session event
// during the first run, then run the screen's own grant (which logs the screen's events). A
// skipped video, or one answered after its moment (the level ended, another level was set up,
// the panel closed), changes nothing.

#include <functional>
#include <string>

namespace RewardedOffer {

// `firstSessionEvent` is the screen's spelling, with its trailing blank (empty: the screen logs
// none); `stillDue` tells whether the offer's moment lasts when the answer comes.
void Request(std::string firstSessionEvent, std::function<bool()> stillDue, std::function<void()> onWatched);

// The moment of an offer made during a level: this play of it, while it is being played.
std::function<bool()> WhileThisLevelPlays();

// Analytics through AnalyticsManager when it is there.
void LogEvent(const std::string& eventName);
void LogEvent(const std::string& eventName, int number);

// The developer flag of the game controller.
bool IsTest();

}  // namespace RewardedOffer
