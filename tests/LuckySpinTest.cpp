// The lucky spin: the weighted draw, the free spin's 12 hours on the local clock, the item slot,
// the wheel stopping on the drawn slot at any frame rate, and rewards given exactly once.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ForkedChild.h"
#include "ShopFixture.h"
#include "TestWorld.h"
#include "core/Converter.h"
#include "core/PrefInfo.h"
#include "economy/CoinManage.h"
#include "economy/SpinRewardController.h"
#include "platform/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "services/FirstOpenController.h"
#include "ui/SpinRewardItem.h"
#include "ui/GiftPanel.h"
#include "ui/GiftPopUp.h"
#include "ui/SpinRewardPanel.h"
#include "ui/WinPanel.h"

namespace {

using Slots = std::vector<RewardData>;

Slots Weights(const std::vector<float>& ratios) {
  Slots slots;
  for (float ratio : ratios) slots.push_back({RewardType::COIN, 10, nullptr, ratio});
  return slots;
}

TEST(SpinDraw, TheFirstSlotWhoseRunningWeightReachesTheDraw) {
  const Slots slots = Weights({1, 1, 2, 0, 0, 0, 0, 0});
  struct Case {
    float r;
    int slot;
  };
  for (const Case& c : {Case{0.0f, 0}, Case{0.5f, 0}, Case{1.0f, 0}, Case{1.5f, 1}, Case{2.0f, 1}, Case{3.9f, 2},
                        Case{4.0f, 2}, Case{4.5f, 0}}) {
    EXPECT_EQ(SpinRewardController::SlotAt(slots, c.r), c.slot) << "draw " << c.r;
  }
  EXPECT_EQ(SpinRewardController::SlotAt({}, 0.3f), 0) << "no slots";
}

// ---- With the whole game and its interface ----

class LuckySpinTest : public ShopFixture {
 public:
  void SetUp() override {
    AddLevels("Normal", 5);  // the win panel offers the wheel from level 4 on
    ShopFixture::SetUp();
    spin = SpinRewardController::Instance;
    panel = SpinRewardPanel::Instance;
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(panel, nullptr);
    world->Run(1.0);  // the controller draws the item slot once the catalogue is there
    ASSERT_TRUE(spin->IsInitDone);
  }

  // Every draw lands on slot `k`.
  void Force(int k) {
    for (RewardData& slot : spin->listRewardData) slot.ratio = 0.0f;
    spin->listRewardData[static_cast<size_t>(k)].ratio = 1.0f;
  }
  // Turns the wheel to its end; coins and drills then wait in the gift popup, which is declined
  // (it pays the single amount).
  void RunSpin(double dt = TestWorld::kFrame) {
    for (int i = 0; i < 2000 && (panel->_isSpinning || panel->isLock); ++i) world->Frame(dt);
    ASSERT_FALSE(panel->_isSpinning);
    ASSERT_FALSE(panel->isLock);
    if (GiftPopUp::Instance && GiftPopUp::Instance->IsActive()) {
      GiftPopUp::Instance->ButtonNo();
      world->Run(0.5);
    }
  }
  DateTime Now() const { return world->clock->Now(); }
  int Count(const std::string& event) const {
    const std::vector<std::string> events = Events();
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }

  SpinRewardController* spin = nullptr;
  SpinRewardPanel* panel = nullptr;
};

TEST_F(LuckySpinTest, DrawsFollowTheWeights) {
  spin->listRewardData = Weights({20, 5, 15, 12, 10, 25, 8, 5});
  constexpr int kDraws = 100000;
  std::map<int, int> hits;
  for (int i = 0; i < kDraws; ++i) ++hits[spin->SetSpinRewardIndex()];
  for (int k = 0; k < 8; ++k) {
    const double expected = spin->listRewardData[static_cast<size_t>(k)].ratio / 100.0;
    EXPECT_NEAR(hits[k] / static_cast<double>(kDraws), expected, 0.01) << "slot " << k;
  }
}

// The free spin comes back 12 hours of the local clock after it was used: not earlier when the
// clock is set back, and by the wall clock across a summer-time change.
TEST_F(LuckySpinTest, TheFreeSpinReturnsTwelveLocalHoursAfterItWasUsed) {
  struct Case {
    const char* name;
    int64_t secondsAfterUse;  // where the local clock reads, from the moment of use
    bool available;
    float timeLeft;
  };
  constexpr int64_t kHour = 3600;
  for (const Case& c : {Case{"a second early", 12 * kHour - 1, false, 1.0f}, Case{"exactly 12 hours", 12 * kHour, true, 0.0f},
                        Case{"a day later", 24 * kHour, true, 0.0f},
                        Case{"clock set back a day", -24 * kHour, false, 36.0f * kHour},
                        // 11 real hours when the clocks went forward an hour in between.
                        Case{"after the clocks went forward", 12 * kHour, true, 0.0f},
                        // 12 real hours when they went back an hour: the wall clock reads 11.
                        Case{"after the clocks went back", 11 * kHour, false, 1.0f * kHour}}) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt(SpinRewardController::kFreeKey, 1);
    ASSERT_TRUE(spin->HasFreeSpin());
    const DateTime used = Now();
    spin->UseFreeSpin();
    EXPECT_FALSE(spin->HasFreeSpin());
    EXPECT_EQ(Prefs::GetString(SpinRewardController::kLastTimeKey), Converter::DateToString(used));
    world->clock->SetNow(used.AddSeconds(c.secondsAfterUse));
    spin->CheckTime();
    EXPECT_EQ(spin->HasFreeSpin(), c.available);
    EXPECT_FLOAT_EQ(spin->GetTimeLeft(), c.timeLeft);
  }
}

TEST_F(LuckySpinTest, AnUnreadableLastSpinDateCountsAsNever) {
  for (const char* stored : {"garbage", "32132024 250000", ""}) {
    SCOPED_TRACE(stored);
    Prefs::SetInt(SpinRewardController::kFreeKey, 0);
    Prefs::SetString(SpinRewardController::kLastTimeKey, stored);
    EXPECT_FLOAT_EQ(spin->GetTimeLeft(), 0.0f);
    spin->CheckTime();
    EXPECT_TRUE(spin->HasFreeSpin());
  }
}

// Slot 1 holds a locked skin, or a gun once no skin is left, or 500 coins once nothing is.
TEST_F(LuckySpinTest, TheItemSlotOffersWhatIsStillLocked) {
  const RewardData& slot = spin->listRewardData[SpinRewardController::kItemSlot];
  spin->RandomSkin();
  EXPECT_EQ(slot.type, RewardType::SKIN);
  EXPECT_TRUE(slot.value == 1 || slot.value == 2) << slot.value << ": video skins count, the daily gift does not";

  catalogue().OpenSkin(1);
  catalogue().OpenSkin(2);
  spin->CheckRewardData();
  EXPECT_EQ(slot.type, RewardType::GUN) << "the promised skin is owned now: a gun instead";
  EXPECT_EQ(Prefs::GetInt(SpinRewardController::kSkinGunKey), 1);

  catalogue().OpenGun(1);
  catalogue().OpenGun(2);
  spin->CheckRewardData();
  EXPECT_EQ(slot.type, RewardType::COIN);
  EXPECT_EQ(slot.value, 500);
  EXPECT_EQ(slot.icon, spin->coinRandomIcon);
  EXPECT_EQ(Prefs::GetInt(SpinRewardController::kSkinGunIdKey), 500);
  spin->CheckRewardData();
  EXPECT_EQ(slot.type, RewardType::COIN) << "coins stay coins";

  panel->Active();
  EXPECT_EQ(panel->_uISpinRewardItems[1]->descrciption->text, "500");
}

TEST_F(LuckySpinTest, SlotCaptions) {
  struct Case {
    RewardData data;
    std::string caption;
    float scale;
  };
  SpinRewardItem& item = *panel->_uISpinRewardItems[0];
  for (const Case& c : {Case{{RewardType::COIN, 250}, "250", 1.0f}, Case{{RewardType::DRILL, 1}, "1 DRILL", 1.0f},
                        Case{{RewardType::DRILL, 2}, "2 DRILLS", 1.0f}, Case{{RewardType::SKIN, 1}, "SKIN", 0.35f},
                        Case{{RewardType::GUN, 1}, "GUN", 0.35f}}) {
    item.UpdateData(c.data);
    EXPECT_EQ(item.descrciption->text, c.caption);
    EXPECT_FLOAT_EQ(item.icon->transform().localScale.x, c.scale);
  }
}

// The wheel stops with the drawn slot under the pointer whatever the frame rate.
TEST_F(LuckySpinTest, TheWheelStopsOnTheDrawnSlotAtAnyFrameRate) {
  for (const double dt : {1.0 / 60, 1.0 / 24, 1.0 / 7, 1.0 / 3}) {
    for (const int k : {0, 3, 6}) {
      SCOPED_TRACE(::testing::Message() << "frame " << dt << " s, slot " << k);
      Force(k);
      panel->Active();
      Prefs::SetInt(SpinRewardController::kFreeKey, 1);
      panel->OnClick_FreeSpinBt();
      ASSERT_TRUE(panel->_isSpinning);
      RunSpin(dt);
      EXPECT_NEAR(panel->_roll_Trans->localRotation, SpinRewardPanel::SlotRestAngle(k), 1e-3);
      panel->ButtonBack();
    }
  }
}

// A tap on the wheel or a spin button while it turns stops it on the drawn slot and pays at once.
TEST_F(LuckySpinTest, ATapWhileTurningStopsOnTheDrawnSlot) {
  for (void (SpinRewardPanel::*tap)() :
       {&SpinRewardPanel::OnClick_BackBt, &SpinRewardPanel::OnClick_FreeSpinBt, &SpinRewardPanel::OnClick_AdsSpinBt}) {
    Force(3);
    panel->Active();
    Prefs::SetInt(SpinRewardController::kFreeKey, 1);
    const int coins = CoinManage::GetGem();
    panel->OnClick_FreeSpinBt();
    world->Run(1.0);
    ASSERT_TRUE(panel->_isSpinning);
    (panel->*tap)();
    EXPECT_FALSE(panel->_isSpinning);
    EXPECT_FLOAT_EQ(std::fmod(panel->_roll_Trans->localRotation + 360.0f, 360.0f), SpinRewardPanel::SlotRestAngle(3));
    RunSpin();
    EXPECT_EQ(CoinManage::GetGem(), coins + spin->listRewardData[3].value) << "paid once";
    panel->ButtonBack();
  }
}

// The free spin is used by the spin; the next one waits 12 hours, with the countdown showing.
TEST_F(LuckySpinTest, TheFreeSpinIsUsedAndCountsDown) {
  Force(0);
  panel->Active();
  EXPECT_TRUE(panel->handFreeSpin->activeSelf());
  EXPECT_TRUE(panel->_freeSpin_Btn->interactable);
  panel->OnClick_FreeSpinBt();
  RunSpin();
  EXPECT_FALSE(spin->HasFreeSpin());
  EXPECT_FALSE(panel->_freeSpin_Btn->interactable);
  EXPECT_FALSE(panel->handFreeSpin->activeSelf());
  world->Frame();
  EXPECT_EQ(panel->_countdown_Text->text.substr(0, 4), "11:5");

  const int coins = CoinManage::GetGem();
  panel->OnClick_FreeSpinBt();
  EXPECT_FALSE(panel->_isSpinning) << "no second free spin";
  EXPECT_EQ(CoinManage::GetGem(), coins);

  world->clock->SetNow(Now().AddSeconds(12 * 3600));
  panel->sec = 0.0;
  world->Frame();
  EXPECT_TRUE(spin->HasFreeSpin()) << "the countdown's end checks the clock";
  EXPECT_TRUE(panel->_freeSpin_Btn->interactable);
}

// Video spins are unlimited; a skipped video spins nothing.
TEST_F(LuckySpinTest, VideoSpins) {
  Force(2);
  panel->Active();
  const int drills = PrefInfo::GetDrillCount();
  const size_t before = Events().size();
  for (int i = 0; i < 3; ++i) {
    panel->OnClick_AdsSpinBt();
    EXPECT_FALSE(panel->_adsBtn_Btn->interactable) << "used until the reward is given";
    RunSpin();
    EXPECT_TRUE(panel->_adsBtn_Btn->interactable);
  }
  const int amount = spin->listRewardData[2].value;
  EXPECT_EQ(PrefInfo::GetDrillCount(), drills + 3 * amount);
  const std::string drillEvent = "Spin_Drill" + std::to_string(amount);
  const std::vector<std::string> oneSpin{"ADS_REWARD", "rewarded_first_session ", "REWARDED_FREE_SPIN", "Spin",
                                         "Spin_Drill" + std::to_string(amount)};
  std::vector<std::string> threeSpins;
  for (int i = 0; i < 3; ++i) threeSpins.insert(threeSpins.end(), oneSpin.begin(), oneSpin.end());
  EXPECT_EQ(EventsAfter(before), threeSpins);

  ads->watch = false;
  panel->OnClick_AdsSpinBt();
  EXPECT_FALSE(panel->_isSpinning);
  EXPECT_EQ(PrefInfo::GetDrillCount(), drills + 3 * amount);
  EXPECT_TRUE(spin->HasFreeSpin()) << "video spins leave the free spin";
}

// Winning slot 1's skin grants it, shows it, and puts another locked item in the slot.
TEST_F(LuckySpinTest, WinningTheItemSlotGrantsItAndOffersAnother) {
  Force(SpinRewardController::kItemSlot);
  std::vector<int> shown;
  panel->showGrantedItem = [&](const RewardData& item, std::function<void()>) {
    shown.push_back(item.value);
    panel->Unlock();
  };
  panel->Active();
  const int first = spin->listRewardData[1].value;
  panel->OnClick_FreeSpinBt();
  RunSpin();
  ASSERT_EQ(shown, std::vector<int>{first});
  EXPECT_TRUE(catalogue().IsSkinOpenned(first));
  EXPECT_EQ(Count("Spin_Skin_" + Converter::ToItemNumberLog(first)), 1);
  const RewardData& next = spin->listRewardData[1];
  EXPECT_EQ(next.type, RewardType::SKIN);
  EXPECT_NE(next.value, first);
  EXPECT_EQ(Prefs::GetInt(SpinRewardController::kOwedKindKey, -1), -1);

  panel->OnClick_AdsSpinBt();
  RunSpin();
  EXPECT_EQ(spin->listRewardData[1].type, RewardType::GUN) << "no skin left";
}

// In the game's interface an item won is shown by the gift panel; coins wait in the gift popup, which pays them once.
TEST_F(LuckySpinTest, TheWheelHandsItsPrizesToTheGiftScreens) {
  Force(SpinRewardController::kItemSlot);
  panel->Active();
  const int item = spin->listRewardData[1].value;
  panel->OnClick_FreeSpinBt();
  for (int i = 0; i < 2000 && panel->_isSpinning; ++i) world->Frame();
  world->Run(1.0);
  ASSERT_TRUE(GiftPanel::Instance->IsActive());
  ASSERT_NE(GiftPanel::Instance->thisSkinData, nullptr);
  EXPECT_EQ(GiftPanel::Instance->thisSkinData->id, item);
  GiftPanel::Instance->ButtonNext();
  world->Run(0.5);
  EXPECT_FALSE(GiftPanel::Instance->IsActive());
  EXPECT_FALSE(panel->isLock);

  Force(3);
  const int coins = CoinManage::GetGem();
  panel->OnClick_AdsSpinBt();
  for (int i = 0; i < 2000 && panel->_isSpinning; ++i) world->Frame();
  world->Run(1.0);
  ASSERT_TRUE(GiftPopUp::Instance->IsActive());
  EXPECT_EQ(CoinManage::GetGem(), coins) << "the popup pays, not the wheel";
  GiftPopUp::Instance->ButtonNo();
  EXPECT_EQ(CoinManage::GetGem(), coins + spin->listRewardData[3].value);
}

// Coins go to the gift popup, which pays them and records it in one transaction; a popup that
// never answered is paid its single amount by the next spin, and nothing is paid twice.
TEST_F(LuckySpinTest, TheGiftPopupPaysTheCoinsOnce) {
  Force(0);
  const int slotCoins = spin->listRewardData[0].value;
  std::function<void()> recordPaid;
  panel->offerGift = [&](const RewardData& gift, std::function<void()> record) {
    EXPECT_EQ(gift.value, slotCoins);
    recordPaid = std::move(record);
  };
  panel->Active();
  const int coins = CoinManage::GetGem();
  panel->OnClick_FreeSpinBt();
  RunSpin();
  ASSERT_TRUE(recordPaid);
  EXPECT_EQ(CoinManage::GetGem(), coins) << "the popup pays, not the wheel";
  {
    auto transaction = Prefs::Transaction();
    CoinManage::AddGem(2 * slotCoins);  // the popup's doubled payment
    recordPaid();
  }
  panel->OnClick_AdsSpinBt();
  RunSpin();
  EXPECT_EQ(CoinManage::GetGem(), coins + 2 * slotCoins) << "the paid gift is not paid again";

  panel->OnClick_AdsSpinBt();  // the last gift's popup never answered
  EXPECT_EQ(CoinManage::GetGem(), coins + 3 * slotCoins);
}

// ---- The win panel's spin button ----

TEST_F(LuckySpinTest, TheWinPanelOpensTheWheelAndTakesItsPlayerBack) {
  WinPanel& win = *WinPanel::Instance;
  levels().OpenLevel(kLevelModeNormal, 4);
  PlayLevel(kLevelModeNormal, 3);
  win.Active();
  world->Run(2.0);
  ASSERT_TRUE(win.SpinButton->activeInHierarchy());
  EXPECT_TRUE(win.notiSpin->activeSelf()) << "a free spin is there";
  EXPECT_TRUE(win.tutSpin->activeInHierarchy());
  const int coins = CoinManage::GetGem();
  win.ButtonSpin();
  world->Run(1.0);
  EXPECT_TRUE(panel->IsActive());
  EXPECT_TRUE(panel->isFromWin);
  EXPECT_FALSE(win.IsActive());
  panel->ButtonBack();
  world->Run(1.0);
  EXPECT_TRUE(win.IsActive());
  EXPECT_FALSE(panel->IsActive());
  EXPECT_FALSE(win.tutSpin->activeSelf()) << "the pointer shows once";
  EXPECT_EQ(CoinManage::GetGem(), coins) << "coming back pays nothing";
}

// ---- Closing the game in the middle of a spin ----

// A child process spins and is killed at a point of the sequence; the next start holds the
// reward exactly once and the free spin used.
TEST(LuckySpinDurability, AKilledSpinPaysOnceAndKeepsTheFreeSpinUsed) {
  constexpr int kCoins = 1000;
  constexpr int kSlotCoins = 300;
  enum class KillAt { AfterTheDraw, AfterThePayment };
  for (const KillAt at : {KillAt::AfterTheDraw, KillAt::AfterThePayment}) {
    SCOPED_TRACE(at == KillAt::AfterTheDraw ? "killed while the wheel turns" : "killed after the payment");
    TempFolder folder;
    const auto file = folder.path() / "prefs.db";
    const auto launch = [](TestWorld& world) {
      Scene& scene = world.engine->scene();
      scene.CreateObject("FirstOpenController").AddComponent<FirstOpenController>();
      scene.CreateObject("SkinAndGunManage").AddComponent<SkinAndGunManage>();
      SpinRewardController& spin = scene.CreateObject("SpinRewardController").AddComponent<SpinRewardController>();
      spin.listRewardData = {{RewardType::COIN, kSlotCoins, nullptr, 1}};
      world.Run(1.5);
      return &spin;
    };
    {
      TestWorld world(std::make_unique<SeededRandom>(7), PreferenceStore::Open(file));
      launch(world);
      CoinManage::SetGem(kCoins);
    }
    const ForkedChild child = ForkWithPipe([&](int writer) {
      TestWorld world(std::make_unique<SeededRandom>(7), PreferenceStore::Open(file));
      SpinRewardController* spin = launch(world);
      spin->BeginSpin(true);
      if (at == KillAt::AfterThePayment) {
        spin->OnItemReward();
        spin->PayOwedGift();
      }
      SignalReady(writer);
    });
    ASSERT_GE(child.pid, 0);
    int status = 0;
    const bool reached = KillWhenSignalled(child, status);
    ASSERT_TRUE(reached) << "the child stopped before its spin, status " << status;

    TestWorld world(std::make_unique<SeededRandom>(7), PreferenceStore::Open(file));
    launch(world);
    EXPECT_EQ(CoinManage::GetGem(), kCoins + kSlotCoins);
    EXPECT_EQ(Prefs::GetInt(SpinRewardController::kFreeKey, 1), 0) << "the free spin stays used";
    EXPECT_EQ(Prefs::GetInt(SpinRewardController::kOwedKindKey, -1), -1);
  }
}

}  // namespace
