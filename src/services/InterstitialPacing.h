#pragma once
// When an interstitial may be shown: none before `firstLevel`, at most one every `gapSeconds`
// of play, and none on a replay within `replayGapSeconds` of the last one. The numbers are
// remote settings, kept in the preference store like "level_show_rate".

#include <optional>

enum class InterstitialMoment {
  BetweenLevels,  // a level ended, or the player left it
  Replay,         // the player plays the same level again
};

struct InterstitialRules {
  int firstLevel = 3;
  double gapSeconds = 90.0;
  double replayGapSeconds = 60.0;

  // Preference keys; the remote settings write them (AnalyticsManager).
  static constexpr const char* kFirstLevelKey = "interstitial_first_level";
  static constexpr const char* kGapKey = "interstitial_gap_seconds";
  static constexpr const char* kReplayGapKey = "interstitial_replay_gap_seconds";
  // The rules with every stored setting in place of its default.
  static InterstitialRules FromPrefs();
};

class InterstitialPacing {
 public:
  // `level`: the level being played (none: not known, no level rule); `playSeconds`: game time
  // played so far.
  bool Allows(InterstitialMoment moment, std::optional<int> level, double playSeconds,
              const InterstitialRules& rules) const;
  // An interstitial was shown at `playSeconds`.
  void Shown(double playSeconds) { lastShown_ = playSeconds; }

 private:
  std::optional<double> lastShown_;
};
