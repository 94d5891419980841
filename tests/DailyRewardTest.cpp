#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ForkedChild.h"
#include "PanelFixture.h"
#include "core/Converter.h"
#include "economy/CoinManage.h"
#include "economy/DailyRewardController.h"
#include "economy/SkinAndGunManage.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/DailyRewardButton.h"
#include "ui/DailyRewardPanel.h"
#include "ui/GameInterface.h"
#include "ui/GiftPopUp.h"
#include "ui/InterfaceTaps.h"
#include "ui/ShopSkinPanel.h"

namespace {

using Daily = DailyRewardController;

DateTime At(int day, int hour, int minute, int second = 0) { return DateTime::FromCivil(2024, 3, day, hour, minute, second); }

// The whole interface on the shipped catalogue, started on 5 March 2024 at 10:00.
class DailyRewardTest : public PanelFixture {
 public:
  void SetUp() override { Start(); }

  void Start(const std::function<void()>& beforeBoot = {}) {
    world->clock->SetNow(At(5, 10, 0));
    AddLevels("Normal", 3);
    LaunchWithAds(beforeBoot);
    BuildGameInterface(scene(), nullptr);
    world->Frame();
    panel = DailyRewardPanel::Instance;
    ASSERT_NE(panel, nullptr);
  }

  void SetClock(DateTime now) { world->clock->SetNow(now); }
  void Open() {
    panel->Active();
    world->Frame();
  }

  // The week as the cells show it: C claimed, N the day to claim now, - neither.
  std::string Week() const {
    std::string week;
    for (const DailyRewardButton* day : panel->listButton) {
      const bool usable = day->gameObject().GetComponent<Button>()->interactable;
      week += day->Check->activeSelf() ? 'C' : usable ? 'N' : '-';
    }
    return week;
  }
  bool ClaimOffered() const { return panel->ClaimButton->gameObject().activeSelf() && panel->ClaimButton->interactable; }
  bool VideoOffered() const { return panel->AdsButton->gameObject().activeSelf() && panel->AdsButton->interactable; }
  bool CountdownShown() const { return panel->TimePart->activeSelf(); }

  SkinAndGunManage& catalogue() { return *SkinAndGunManage::Instance; }

  DailyRewardPanel* panel = nullptr;
};

// One claim a calendar day through the whole week: the table's coins, the items of days 3 and
// 7 owned and worn, the day's event, and a finished calendar that offers nothing more.
TEST_F(DailyRewardTest, AWeekOfClaimsPaysTheCalendarAndThenStaysFinished) {
  struct Day {
    int coins;
    const char* weekAfter;
  };
  const std::vector<Day> days = {{100, "C------"}, {200, "CC-----"}, {0, "CCC----"},   {500, "CCCC---"},
                                 {750, "CCCCC--"}, {1000, "CCCCCC-"}, {1500, "CCCCCCC"}};
  const size_t eventsBefore = Events().size();
  for (size_t i = 0; i < days.size(); ++i) {
    SCOPED_TRACE("day " + std::to_string(i + 1));
    SetClock(At(5 + static_cast<int>(i), 9, 30));
    Open();
    ASSERT_TRUE(ClaimOffered());
    const int coins = CoinManage::GetGem();
    panel->ButtonClaim();
    EXPECT_EQ(CoinManage::GetGem() - coins, days[i].coins);
    EXPECT_EQ(Week(), days[i].weekAfter);
    panel->ButtonClaim();
    EXPECT_EQ(Daily::GetRewardedCount(), static_cast<int>(i) + 1) << "one claim a calendar day";
    if (i == 2) {
      EXPECT_TRUE(catalogue().IsSkinOpenned(catalogue().idSkinDay3));
      EXPECT_EQ(catalogue().currentSkinId, catalogue().idSkinDay3);
    }
  }
  EXPECT_EQ(catalogue().currentSkinId, catalogue().idSkinDay7);
  EXPECT_EQ(catalogue().currentGunId, catalogue().idGunDay7);
  EXPECT_EQ(EventsAfter(eventsBefore),
            (std::vector<std::string>{"DailyReward_Day_01", "DailyReward_Day_02", "DailyReward_Day_03", "DailyReward_Day_04",
                                      "DailyReward_Day_05", "DailyReward_Day_06", "DailyReward_Day_07"}));

  SetClock(At(20, 9, 30));
  Open();
  EXPECT_EQ(Week(), "CCCCCCC");
  EXPECT_FALSE(ClaimOffered());
  EXPECT_TRUE(panel->ClaimButton->gameObject().activeSelf()) << "shown, disabled";
  EXPECT_FALSE(CountdownShown());
  EXPECT_FALSE(VideoOffered());
}

// The gift screens get a day after its grant is saved: coin days their coins (already in the
// wallet) for the popup, days 3 and 7 their index for the gift panel. Day 3 hands over to the
// gift panel; day 7 stays open beneath it.
TEST_F(DailyRewardTest, TheGiftScreensGetEachDayAfterItsGrant) {
  std::vector<std::string> shown;
  panel->showCoinGift = [&](const RewardData& reward) {
    shown.push_back("coins " + std::to_string(reward.value) + " wallet " + std::to_string(CoinManage::GetGem()));
  };
  panel->showItemGift = [&](int day) {
    const bool owned = catalogue().IsSkinOpenned(day == Daily::kDay3Index ? catalogue().idSkinDay3 : catalogue().idSkinDay7);
    shown.push_back("items " + std::to_string(day) + (owned ? " owned" : " not owned"));
  };
  CoinManage::SetGem(0);
  std::vector<bool> openAfter;
  for (int i = 0; i < Daily::kDays; ++i) {
    SetClock(At(5 + i, 9, 0));
    Open();
    panel->ButtonClaim();
    world->Run(0.5);
    openAfter.push_back(panel->IsActive());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"coins 100 wallet 100", "coins 200 wallet 300", "items 2 owned",
                                             "coins 500 wallet 800", "coins 750 wallet 1550", "coins 1000 wallet 2550",
                                             "items 6 owned"}));
  EXPECT_EQ(openAfter, (std::vector<bool>{true, true, false, true, true, true, true}));
}

// A coin day's claim pays its coins at once and opens the gift popup over the calendar, which
// offers the same again for a video: declined, the day paid once; watched, twice; a video not
// watched changes nothing and the offer stays.
TEST_F(DailyRewardTest, ACoinDayOffersItsDoubleInTheGiftPopup) {
  struct Case {
    const char* answer;
    int paid;
    bool popupStays;
  };
  for (const Case& c : {Case{"decline", 100, false}, Case{"watch", 200, false}, Case{"refuse", 100, true}}) {
    SCOPED_TRACE(c.answer);
    Prefs::SetInt("COUNT_GET_RW", 0);
    Prefs::SetInt("DID_GET_RW_DAILY", 0);
    Open();
    const int coins = CoinManage::GetGem();
    panel->ButtonClaim();
    world->Frame();
    GiftPopUp& popup = *GiftPopUp::Instance;
    ASSERT_TRUE(popup.IsActive()) << "the popup offers the double";
    EXPECT_EQ(CoinManage::GetGem() - coins, 100) << "the claim has paid already";
    EXPECT_EQ(popup.adsCoinValueText->text, "+200 <sprite=0>");
    if (std::string(c.answer) == "decline") {
      popup.ButtonNo();
    } else {
      ads->watch = std::string(c.answer) == "watch";
      popup.ButtonAds();
    }
    world->Run(2.0);
    EXPECT_EQ(CoinManage::GetGem() - coins, c.paid);
    EXPECT_EQ(popup.IsActive(), c.popupStays);
    EXPECT_TRUE(panel->IsActive()) << "the calendar stays beneath";
    if (popup.IsActive()) popup.DeactiveImediately();
    ads->watch = true;
  }
}

// Days are claimed in order only: a tap on any other cell, or a second claim today, is ignored.
TEST_F(DailyRewardTest, OnlyTheNextDayCanBeClaimedAndOnlyOnceADay) {
  Open();
  EXPECT_EQ(Week(), "N------");
  panel->ClickGetReward(1);
  panel->ClickGetReward(6);
  EXPECT_EQ(Daily::GetRewardedCount(), 0);
  panel->ClickGetReward(0);
  panel->ClickGetReward(1);
  EXPECT_EQ(Week(), "C------");
  EXPECT_EQ(Daily::GetRewardedCount(), 1);
}

// Day 1 at 23:59; after midnight day 2 opens by the panel's countdown (the panel left open) or
// by the date check of the next opening, not a second earlier.
TEST_F(DailyRewardTest, ClaimedAt2359TheNextDayOpensAfterMidnight) {
  for (const bool stayOpen : {true, false}) {
    SCOPED_TRACE(stayOpen ? "countdown" : "reopened");
    Restart();
    Start();
    SetClock(At(5, 23, 59, 0));
    Open();
    panel->ButtonClaim();
    ASSERT_TRUE(CountdownShown());
    world->Frame();
    EXPECT_EQ(panel->timeText->text, "00:01:00");
    world->Frame(58.5);  // a second or two before midnight
    if (!stayOpen) Open();
    EXPECT_EQ(Week(), "C------");
    EXPECT_FALSE(ClaimOffered());

    world->Frame(2.0);  // just past midnight
    if (!stayOpen) Open();
    EXPECT_EQ(Week(), "CN-----");
    EXPECT_TRUE(ClaimOffered());
    EXPECT_FALSE(CountdownShown());
  }
}

// Missing days costs nothing: after a week away the next claim is simply the next day.
TEST_F(DailyRewardTest, AWeekAwayOffersTheNextDayOfTheCalendar) {
  Open();
  panel->ButtonClaim();
  SetClock(At(12, 18, 0));
  Open();
  EXPECT_EQ(Week(), "CN-----");
}

// A clock moved back a day and then forward again to the day of the claim does not open that
// day a second time; the real next day still does.
TEST_F(DailyRewardTest, AClockSetBackNeverReopensTheDayOfTheClaim) {
  Open();
  panel->ButtonClaim();
  for (const DateTime now : {At(4, 10, 0), At(5, 11, 0), At(1, 8, 0), At(5, 23, 0)}) {
    SetClock(now);
    Open();
    EXPECT_FALSE(ClaimOffered()) << Converter::DateToString(now);
    EXPECT_EQ(Week(), "C------") << Converter::DateToString(now);
  }
  SetClock(At(6, 0, 30));
  Open();
  EXPECT_EQ(Week(), "CN-----");
}

// An unreadable stored date is "never": the day can be claimed, and the text is replaced.
TEST_F(DailyRewardTest, AnUnreadableLastDateCountsAsNever) {
  for (const char* stored : {"garbage", "31022024 100000", "05032024 25:00:00"}) {
    SCOPED_TRACE(stored);
    {
      auto transaction = Prefs::Transaction();
      Prefs::SetString(Daily::LAST_TIME_PLAY, stored);
      Prefs::SetInt(Daily::DID_GET_RW_DAILY, 1);
    }
    Open();
    EXPECT_TRUE(ClaimOffered());
    EXPECT_EQ(Prefs::GetString(Daily::LAST_TIME_PLAY), Converter::DateToString(At(5, 10, 0)));
  }
}

// After the day's claim one watched video claims the next day at once; a second one is not
// offered that day, a skipped one changes nothing, and the next calendar day offers it again.
TEST_F(DailyRewardTest, OneVideoADayClaimsTheFollowingDay) {
  Open();
  EXPECT_FALSE(VideoOffered()) << "not before the day's claim";
  panel->ButtonClaim();
  ASSERT_TRUE(VideoOffered());

  ads->watch = false;
  panel->ButtonAds();
  EXPECT_EQ(Week(), "C------");
  EXPECT_TRUE(VideoOffered());

  ads->watch = true;
  const size_t eventsBefore = Events().size();
  const int coins = CoinManage::GetGem();
  panel->ButtonAds();
  EXPECT_EQ(Week(), "CC-----");
  EXPECT_EQ(CoinManage::GetGem() - coins, 200);
  EXPECT_FALSE(VideoOffered());
  EXPECT_FALSE(ClaimOffered());
  EXPECT_TRUE(CountdownShown());
  const std::vector<std::string> events = EventsAfter(eventsBefore);
  EXPECT_EQ(events.back(), "DailyReward_Day_02");
  EXPECT_NE(std::find(events.begin(), events.end(), "REWARDED_SKIP_DAILY"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "ADS_REWARD"), events.end());

  panel->ButtonAds();
  EXPECT_EQ(Daily::GetRewardedCount(), 2) << "one skip a day";

  SetClock(At(6, 9, 0));
  Open();
  panel->ButtonClaim();
  EXPECT_TRUE(VideoOffered());
}

// A video answered after the panel closed claims nothing.
TEST_F(DailyRewardTest, AVideoAnsweredAfterClosingClaimsNothing) {
  Open();
  panel->ButtonClaim();
  ads->hold = true;
  panel->ButtonAds();
  panel->ButtonClose();
  ads->Finish(true);
  EXPECT_EQ(Daily::GetRewardedCount(), 1);
}

// The countdown runs to the real local midnight across a daylight-saving change either way:
// an hour skipped in spring, an hour repeated in autumn.
TEST_F(DailyRewardTest, TheCountdownEndsAtLocalMidnightAcrossADaylightSavingChange) {
  for (const int shiftHours : {+1, -1}) {
    SCOPED_TRACE(shiftHours > 0 ? "spring" : "autumn");
    Restart();
    Start();
    SetClock(At(5, 0, 30));
    Open();
    panel->ButtonClaim();
    world->Frame(5400);  // 02:00
    SetClock(At(5, 2 + shiftHours, 0));  // the local clock jumps; no time passes
    world->Frame(At(5, 2 + shiftHours, 0).SecondsUntil(At(5, 23, 59, 30)));
    EXPECT_EQ(panel->timeText->text, "00:00:30");
    EXPECT_FALSE(ClaimOffered());
    world->Frame(30);
    EXPECT_TRUE(ClaimOffered());
  }
}

// The shop's daily-gift item opens the calendar from the shop, and closing it returns there.
TEST_F(DailyRewardTest, TheShopsDailyItemOpensItAndClosingReturnsToTheShop) {
  ShopSkinPanel::Instance->Active();
  world->Run(0.5);
  std::string error;
  ASSERT_TRUE(InterfaceTaps::Tap(scene(), "ads 5", error)) << error;
  world->Run(0.5);
  EXPECT_TRUE(panel->IsActive());
  EXPECT_TRUE(panel->isBackShop);
  EXPECT_FALSE(ShopSkinPanel::Instance->IsActive());
  ASSERT_TRUE(InterfaceTaps::Tap(scene(), "claim", error)) << error;
  ASSERT_TRUE(InterfaceTaps::Tap(scene(), "daily close", error)) << error;
  world->Run(0.5);
  EXPECT_FALSE(panel->IsActive());
  EXPECT_TRUE(ShopSkinPanel::Instance->IsActive());
  EXPECT_EQ(Daily::GetRewardedCount(), 1);
}

}  // namespace
