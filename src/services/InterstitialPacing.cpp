/*
 * Reads the pacing rules from the preferences and checks a request against level and elapsed play
 * time.
 */
#include "services/InterstitialPacing.h"

#include "platform/Prefs.h"

InterstitialRules InterstitialRules::FromPrefs() {
  const InterstitialRules defaults;
  InterstitialRules rules;
  rules.firstLevel = Prefs::GetInt(kFirstLevelKey, defaults.firstLevel);
  rules.gapSeconds = Prefs::GetInt(kGapKey, static_cast<int>(defaults.gapSeconds));
  rules.replayGapSeconds = Prefs::GetInt(kReplayGapKey, static_cast<int>(defaults.replayGapSeconds));
  return rules;
}

bool InterstitialPacing::Allows(InterstitialMoment moment, std::optional<int> level, double playSeconds,
                                const InterstitialRules& rules) const {
  if (level && *level < rules.firstLevel) return false;
  if (!lastShown_) return true;
  const double since = playSeconds - *lastShown_;
  if (since < rules.gapSeconds) return false;
  // With the defaults, 90 seconds already exceeds the replay gap of 60. With a gap of 30, a
  // request after 45 seconds passes between levels but not on a replay.
  return moment != InterstitialMoment::Replay || since >= rules.replayGapSeconds;
}
