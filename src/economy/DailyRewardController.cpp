/*
 * Keeps the progress of the daily rewards in the preference store and pays them out.
 * CheckDatePlay, run at Start, reopens the claim and the video offer when the calendar day has
 * changed. ClaimDay pays the day whose index equals the stored count, and ClaimWithVideo clears
 * the claimed flag first so that ClaimDay accepts another day. The code here only raises the
 * count, so once it reaches kDays both ways of claiming refuse.
 */
#include "economy/DailyRewardController.h"

#include <array>

#include "core/Converter.h"
#include "economy/CoinManage.h"
#include "economy/SkinAndGunManage.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SoleInstance.h"
#include "platform/scene/Engine.h"
#include "services/AnalyticsManager.h"

DailyRewardController* DailyRewardController::Instance = nullptr;

namespace {
// Coins of each day; days 3 and 7 give catalogue items instead (day 7 also kDay7Coins).
constexpr std::array<int, DailyRewardController::kDays> kDayCoins = {100, 200, 0, 500, 750, 1000, 0};

DateTime Now() { return Engine::Current().clock().Now(); }

// The stored date of the last check; an empty or unreadable text is "never".
DateTime LastTimePlay() {
  const std::string text = Prefs::GetString(DailyRewardController::LAST_TIME_PLAY);
  const DateTime date = Converter::StringToDate(text);
  if (date == DateTime::MinValue() && !text.empty())
    Log::Warning("Daily reward: unreadable {} \"{}\", read as never", DailyRewardController::LAST_TIME_PLAY, text);
  return date;
}

void GrantDay(int index) {
  // Adds 0 on the two item days, whose rewards follow below.
  CoinManage::AddGem(DailyRewardController::DayCoins(index));
  if (index == DailyRewardController::kDay3Index || index == DailyRewardController::kDay7Index) {
    if (SkinAndGunManage::Instance) SkinAndGunManage::Instance->DailyReward(index);
    if (index == DailyRewardController::kDay7Index) CoinManage::AddGem(DailyRewardController::kDay7Coins);
  }
}

void LogClaim(int index) {
  // The day number, two digits, as an item number is written.
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent("DailyReward_Day_" + Converter::ToItemNumberLog(index));
}
}  // namespace

void DailyRewardController::Start() {
  CheckDatePlay();
  ClaimSoleInstance(Instance, *this);
}

void DailyRewardController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DailyRewardController::CheckDatePlay() {
  const DateTime last = LastTimePlay();
  const DateTime now = Now();
  // A clock set back keeps the later stored date: going forward again to the day of the last
  // claim must not open that day a second time.
  if (now < last) {
    Log::Info("Daily reward: the clock is behind the last check, nothing changes");
    return;
  }
  // The old date is already held in last, so storing the new one does not disturb the comparison
  // below. A date read as "never" differs from today and clears both flags.
  SetLastTimePlay();
  if (SameCalendarDay(now, last)) return;
  auto transaction = Prefs::Transaction();
  Prefs::SetInt(DID_GET_RW_DAILY_ADS, 0);
  Prefs::SetInt(DID_GET_RW_DAILY, 0);
}

bool DailyRewardController::DidGetReward() { return Prefs::GetInt(DID_GET_RW_DAILY) == 1; }

bool DailyRewardController::CanGetReward() { return !DidGetReward(); }

int DailyRewardController::GetRewardedCount() { return Prefs::GetInt(COUNT_GET_RW); }

void DailyRewardController::GetReward() {
  // ClaimDay calls this with a transaction already open, so Prefs::Transaction has to allow
  // nesting.
  auto transaction = Prefs::Transaction();
  Prefs::SetInt(DID_GET_RW_DAILY, 1);
  Prefs::SetInt(ADS_GET_RW, 0);
  Prefs::SetInt(COUNT_GET_RW, GetRewardedCount() + 1);
}

void DailyRewardController::ResetDidGetReward() { Prefs::SetInt(DID_GET_RW_DAILY, 0); }

bool DailyRewardController::CanViewAds() { return Prefs::GetInt(DID_GET_RW_DAILY_ADS) == 0; }

bool DailyRewardController::ViewAds() {
  const int watched = Prefs::GetInt(ADS_GET_RW) + 1;
  Prefs::SetInt(ADS_GET_RW, watched);
  // One video is enough: a stored 0 becomes 1 and passes. GetReward sets the counter back to 0.
  if (watched < 1) return false;
  Prefs::SetInt(DID_GET_RW_DAILY_ADS, 1);
  return true;
}

float DailyRewardController::GetTimeLeft() {
  const DateTime now = Now();
  // Seconds to midnight: at 22:15:30 this is 3600 + 2640 - 30 + 60 = 6270. The final 60 makes up
  // for counting the minutes only to 59.
  return static_cast<float>((23 - now.Hour()) * 3600 + (59 - now.Minute()) * 60 - now.Second() + 60);
}

void DailyRewardController::SetLastTimePlay() { Prefs::SetString(LAST_TIME_PLAY, Converter::DateToString(Now())); }

bool DailyRewardController::SameCalendarDay(DateTime a, DateTime b) {
  return a.Day() == b.Day() && a.Month() == b.Month() && a.Year() == b.Year();
}

int DailyRewardController::DayCoins(int index) {
  return index >= 0 && index < kDays ? kDayCoins[static_cast<size_t>(index)] : 0;
}

bool DailyRewardController::ClaimDay(int index) {
  // Days are claimed strictly in order: with two claimed, only index 2, the third day, is
  // accepted.
  if (DidGetReward() || index != GetRewardedCount() || index >= kDays) return false;
  {
    auto transaction = Prefs::Transaction();
    GetReward();
    GrantDay(index);
  }
  // Logged after the block has closed the transaction, so only a completed claim is reported.
  LogClaim(index);
  return true;
}

bool DailyRewardController::ClaimWithVideo() {
  if (!CanViewAds() || GetRewardedCount() >= kDays) return false;
  auto transaction = Prefs::Transaction();
  // ViewAds closes today's video offer before the reward is paid, so a second call on the same day
  // stops at CanViewAds.
  if (!ViewAds()) return false;
  // ClaimDay refuses while the claimed flag is set, so it has to be cleared first; GetReward sets
  // it again.
  ResetDidGetReward();
  return ClaimDay(GetRewardedCount());
}
