#pragma once
// The seven-day calendar of daily rewards: one day claimed per calendar day, in order, and one
// rewarded video per calendar day that claims the following day at once. The state lives in
// the preference store and the dates come from the engine's clock. Reached through `Instance`;
// a second controller destroys its own object after its date check.

#include "platform/DateTime.h"
#include "platform/scene/Component.h"

class DailyRewardController : public Component {
 public:
  static DailyRewardController* Instance;

  static constexpr int kDays = 7;
  static constexpr int kDay3Index = 2;
  static constexpr int kDay7Index = 6;
  static constexpr int kDay7Coins = 1500;  // credited with the day-7 skin and gun

  static constexpr const char* COUNT_GET_RW = "COUNT_GET_RW";
  static constexpr const char* DID_GET_RW_DAILY = "DID_GET_RW_DAILY";
  static constexpr const char* DID_GET_RW_DAILY_ADS = "DID_GET_RW_DAILY_ADS";
  static constexpr const char* ADS_GET_RW = "ADS_GET_RW";
  static constexpr const char* LAST_TIME_PLAY = "LAST_TIME_PLAY";

  // Opens a new calendar day when the local date moved forward since the last check.
  void CheckDatePlay();

  static bool DidGetReward();
  static bool CanGetReward();
  // Days claimed so far, 0 to 7: the next claimable day has this index.
  static int GetRewardedCount();
  static void GetReward();
  static void ResetDidGetReward();
  static bool CanViewAds();
  static bool ViewAds();
  // Seconds until the next local midnight, 1 to 86400.
  static float GetTimeLeft();
  static void SetLastTimePlay();

  // Whether both dates fall on the same local calendar day.
  static bool SameCalendarDay(DateTime a, DateTime b);
  // Coins that day `index` pays through the gift popup; 0 for the item days 3 and 7.
  static int DayCoins(int index);
  // Claims day `index` when it is the next one and none was claimed today. The claim and the
  // whole grant (coins of a coin day, the items and coins of days 3 and 7) are saved in one
  // transaction. False when the claim is not allowed now.
  static bool ClaimDay(int index);
  // The video skip: when still offered today, claims the next day at once, in one transaction.
  // False when nothing was claimed.
  static bool ClaimWithVideo();

  void Start() override;
  void OnDestroy() override;
};
