// The gift panel (the progress track's prize after a win, items granted elsewhere) and the gift
// popup (coins or drills, doubled for a video).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ForkedChild.h"
#include "ProgressFixture.h"
#include "TestWorld.h"
#include "core/LevelMode.h"
#include "core/PrefInfo.h"
#include "economy/CoinManage.h"
#include "objects/GameLevelObjects.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/GiftPanel.h"
#include "ui/GiftPopUp.h"
#include "ui/RatePanel.h"

namespace {

// A null pointer counts as hidden, so a button that is not set reads as absent instead of crashing
// the test.
bool Shown(const GameObject* object) { return object && object->activeSelf(); }

// Which buttons the gift panel shows: "offer" (take for a video and skip) or "continue".
std::string Buttons(const GiftPanel& gift) {
  // The offer needs both of its buttons. One of them alone, both states together or no button at
  // all gives "mixed", which matches neither expected word.
  const bool offer = Shown(gift.GetGiftAdsButton) && Shown(gift.NextButton);
  const bool next = Shown(gift.NextAfterGetGiftButton);
  return offer && !next ? "offer" : next && !offer ? "continue" : "mixed";
}

}  // namespace

class GiftPanelTest : public ProgressFixture {
 public:
  GiftPanel& gift() { return *GiftPanel::Instance; }
  GiftPopUp& popup() { return *GiftPopUp::Instance; }
  // The track full after five first wins, and the gift panel opened on its prize.
  const SkinData* OpenEndGift() {
    for (int win = 0; win < 5; ++win) track->OnProgressGain();
    // Read after the fifth win but before the panel opens: once the gift is up, the track has
    // moved on and currentSkinData belongs to the next prize.
    const SkinData* prize = track->currentSkinData;
    gift().Active();
    world->Frame();
    return prize;
  }
  void Play(double seconds) {
    for (double played = 0; played < seconds; played += TestWorld::kFrame) world->Frame();
  }
};

// Played through the game controller: the fifth first-time win opens the gift instead of the win
// panel, and replays move the track too.
TEST_F(GiftPanelTest, TheFifthFirstWinOpensTheGift) {
  // Wins a level with a single kill, matching the 1 given to SetupNewLevel, then waits out the
  // delay between the last kill and the panel that follows it.
  const auto win = [this](int level) {
    PlayLevel(kLevelModeNormal, level);
    controller().SetupNewLevel(1);
    controller().StartGame();
    controller().OnEnemyKilled();
    world->Run(2.5);
  };
  for (int level = 1; level <= 4; ++level) {
    win(level);
    EXPECT_FALSE(gift().IsActive()) << "level " << level;
  }
  win(2);  // a replay: two hundredths
  // Four first wins at 0.2 and one replay at 0.02 give 0.82, still short of a full track.
  EXPECT_FLOAT_EQ(track->GetProgress(), 0.82f);
  EXPECT_FALSE(gift().IsActive());
  const SkinData* prize = track->currentSkinData;
  win(5);
  ASSERT_TRUE(RatePanel::Instance->IsActive()) << "level 5 asks for a rating before the gift";
  RatePanel::Instance->ButtonClose();
  world->Run(0.6);
  EXPECT_TRUE(gift().IsActive());
  EXPECT_EQ(gift().thisSkinData, prize);
  // 0.82 + 0.2 goes past full, yet the track restarts at exactly zero: the surplus is not carried
  // into the next round.
  EXPECT_EQ(track->GetProgress(), 0.0f);
}

// The track resets and moves its index on as soon as the gift is shown, not when the prize is
// taken, so a skip leaves the track alone and the prize is simply not granted.
TEST_F(GiftPanelTest, ASkippedGiftIsLostAndTheNextPrizeIsAlreadyChosen) {
  const SkinData* prize = OpenEndGift();
  ASSERT_NE(prize, nullptr);
  ASSERT_TRUE(track->IsGetGun()) << "the first prize is a skin, so the next is a gun";
  EXPECT_EQ(gift().title->text, "YOU GOT NEW SKIN");
  EXPECT_EQ(Buttons(gift()), "offer");
  EXPECT_EQ(track->GetProgress(), 0.0f);
  EXPECT_EQ(Prefs::GetInt("PROGRESS_INDEX"), 1);

  const int level = levels().currentLevel;
  gift().ButtonNext();
  gift().ButtonNext();  // a second tap does nothing
  world->Frame();
  EXPECT_FALSE(catalogue().IsSkinOpenned(prize->id));
  EXPECT_EQ(levels().currentLevel, level + 1) << "on to the next level, once";
  EXPECT_EQ(ads->rewarded, 0);
  EXPECT_NE(std::find(Events().begin(), Events().end(), "Progress_show_skin_" + GiftPanel::AnalyticsId(prize->id)),
            Events().end());
}

TEST_F(GiftPanelTest, AWatchedVideoGrantsThePrizeAndAFailedOneChangesNothing) {
  const SkinData* prize = OpenEndGift();
  ASSERT_NE(prize, nullptr);
  const std::string promisedNext = Prize();

  // `watch` decides whether the next video counts as seen. The failed try comes first to show that
  // the same offer can still be accepted afterwards.
  ads->watch = false;
  gift().ButtonAds();
  world->Frame();
  EXPECT_FALSE(catalogue().IsSkinOpenned(prize->id));
  EXPECT_EQ(Buttons(gift()), "offer") << "a failed video leaves the offer";

  ads->watch = true;
  // Remembers the length of the log so that the search below covers just the events of the
  // successful video.
  const size_t before = Events().size();
  gift().ButtonAds();
  world->Frame();
  EXPECT_TRUE(catalogue().IsSkinOpenned(prize->id));
  EXPECT_EQ(Prefs::GetInt("SKIN_SELECTED"), prize->id);
  EXPECT_EQ(Buttons(gift()), "continue");
  const std::vector<std::string> events = EventsAfter(before);
  EXPECT_NE(std::find(events.begin(), events.end(), "ADS_REWARD"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "Endgame_Reward_Skin_" + GiftPanel::AnalyticsId(prize->id)), events.end());
  EXPECT_EQ(Prize(), promisedNext)
      << "the next prize is a locked gun, which the skin does not change";
}

TEST_F(GiftPanelTest, TheGiftBoxPaysAThousandCoinsOnceAndAtOnce) {
  Own(1, 1, 1, 1);
  track->UpdateRandomSkinAndGunAgain();
  ASSERT_EQ(Prefs::GetInt("PROGRESS_SKINORGUN"), ProgressComponent::kCoins);
  CoinManage::SetGem(50);
  OpenEndGift();
  EXPECT_EQ(gift().title->text, "YOU GOT A GIFT");
  EXPECT_TRUE(Shown(gift().CoinRewardOb));
  gift().ButtonAds();
  // 50 + 1000, read before a single frame has run, so the payment cannot hang on the opening
  // animation. The second reading a second later shows that the animation does not pay again.
  EXPECT_EQ(CoinManage::GetGem(), 1050) << "paid before the box opens";
  Play(1.0);
  EXPECT_EQ(CoinManage::GetGem(), 1050);
}

TEST_F(GiftPanelTest, AGrantedItemIsShownWithOnlyContinueAndItsActionRunsOnce) {
  int ran = 0;
  // UpdateSkinData chooses what is shown, and Active then opens the panel with the action to run
  // on leaving.
  gift().UpdateSkinData(*catalogue().GetGunData(2), false);
  gift().Active([&ran] { ++ran; });
  world->Frame();
  EXPECT_EQ(gift().title->text, "YOU GOT NEW GUN");
  EXPECT_EQ(Buttons(gift()), "continue");
  EXPECT_TRUE(Shown(&gift().GiftImage->gameObject()));
  EXPECT_NE(gift().GiftImage->sprite, nullptr) << "the gun's picture";
  gift().ButtonNext();
  gift().ButtonNext();
  Play(1.0);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(gift().IsActive());
}

// The number is id + 1, padded to two digits but not cut to them: 8 gives "09", 9 gives "10" and
// 120 gives "121".
TEST(GiftAnalytics, ItemIdsArePlusOneWithTwoDigits) {
  for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{{0, "01"}, {8, "09"}, {9, "10"}, {120, "121"}})
    EXPECT_EQ(GiftPanel::AnalyticsId(id), text);
}

TEST_F(GiftPanelTest, PopupLabelsNameTheRewardAndItsDouble) {
  struct Case {
    RewardType type;
    int value;
    std::string single, doubled;
  };
  // The plural starts at 2, and the doubled drill label drops the word. The coin case has to stay
  // last, because the check after the loop expects COIN to be left over from it.
  for (const Case& c : {Case{RewardType::DRILL, 1, "+1 Drill", "+2"}, Case{RewardType::DRILL, 2, "+2 Drills", "+4"},
                        Case{RewardType::COIN, 50, "+50 <sprite=0>", "+100 <sprite=0>"}}) {
    popup().UpdateData({c.type, c.value}, true);
    EXPECT_EQ(popup().valueText->text, c.single);
    const Text* doubled = c.type == RewardType::DRILL ? popup().adsDrillValueText : popup().adsCoinValueText;
    EXPECT_EQ(doubled->text, c.doubled);
    EXPECT_TRUE(doubled->gameObject().activeSelf());
  }
  popup().UpdateData({RewardType::SKIN, 3}, true);
  EXPECT_EQ(popup().thisRewardData.type, RewardType::COIN) << "an item is not the popup's: nothing changes";
}

// Declining takes the single amount; a watched video the double, after which nothing more can
// be taken; a failed video changes nothing.
TEST_F(GiftPanelTest, PopupPaysOnceSingleOrDoubled) {
  struct Case {
    bool watchFirst;
    bool watched;
    int drills;
    std::string event;
  };
  // From zero drills with a reward of 3: declining gives 3, a seen video 2 x 3 = 6, and a failed
  // video leaves the offer open so that the decline after it still gives 3.
  for (const Case& c : {Case{false, false, 3, ""}, Case{true, true, 6, "REWARDED_SPIN_BONUS"}, Case{true, false, 3, ""}}) {
    PrefInfo::SetDrill(0);
    int recorded = 0;
    popup().UpdateData({RewardType::DRILL, 3}, true, [&recorded] { ++recorded; });
    popup().Active();
    world->Frame();
    const size_t before = Events().size();
    ads->watch = c.watched;
    if (c.watchFirst) popup().ButtonAds();
    // The first press that pays, here or on the line above, settles the reward; the ones after it
    // come before the popup has gone and must add nothing.
    popup().ButtonNo();
    popup().ButtonAds();
    popup().ButtonNo();
    Play(2.0);
    EXPECT_EQ(PrefInfo::GetDrillCount(), c.drills) << (c.watched ? "watched" : "declined");
    EXPECT_EQ(recorded, 1) << "the caller's record is written with the payment";
    EXPECT_FALSE(popup().IsActive());
    const std::vector<std::string> events = EventsAfter(before);
    if (!c.event.empty()) {
      EXPECT_NE(std::find(events.begin(), events.end(), c.event), events.end());
    }
  }
}

// Runs `body(stopHere)` in a game of its own on `file`, in a child process that is killed at
// the first `stopHere(byte)`; returns that byte, or -1 when the child never got there.
template <typename Body>
int KilledAt(const std::filesystem::path& file, Body body) {
  // This lambda runs in the child with a world, game and store of its own, so the pipe and the
  // file on disk are its links to the parent. The fixed seed makes the random choices repeat.
  const ForkedChild child = ForkWithPipe([&](int writer) {
    TestWorld world(std::make_unique<SeededRandom>(7), PreferenceStore::Open(file));
    GameOptions options;
    options.levelLoader = LoadGameLevel;
    Game game(*world.engine, std::move(options));
    BuildGameInterface(world.engine->scene(), nullptr);
    game.Boot();
    world.Frame();
    body([writer](char byte) {
      // Tells the parent that the point is reached and then sleeps for good, so stopHere does not
      // return and the code after it is not run. A failed write leaves through _exit, which skips
      // destructors that could still save something.
      if (write(writer, &byte, 1) != 1) _exit(3);
      for (;;) pause();
    }, world);
    // Reached when `body` comes back without stopping; no byte was sent, so the parent reports -1.
    return 4;
  });
  if (child.pid < 0) return -1;
  char byte = -1;
  // Blocks until the byte comes or the pipe closes, which reads as 0 bytes. The value travels as a
  // char, so it has to stay within 0 to 127 to be told from -1.
  const bool reached = read(child.reader, &byte, 1) == 1;
  close(child.reader);
  // SIGKILL cannot be caught, so the child gets no chance to finish its write. The wait below
  // makes sure it is gone before the caller opens the same file.
  kill(child.pid, SIGKILL);
  int status = 0;
  waitpid(child.pid, &status, 0);
  return reached ? byte : -1;
}

// The grant of a watched gift and the track's next prize are one write: a process killed in the
// middle of it keeps neither, one killed after keeps both.
TEST(GiftDurability, AKilledGiftGrantKeepsAllOrNothing) {
  for (const bool killInside : {true, false}) {
    TempFolder folder;
    const auto file = folder.path() / "prefs.db";
    const int prize = KilledAt(file, [killInside](const std::function<void(char)>& stopHere, TestWorld& world) {
      for (int win = 0; win < 5; ++win) ProgressComponent::Instance->OnProgressGain();
      GiftPanel::Instance->Active();
      const char id = static_cast<char>(GiftPanel::Instance->thisSkinData->id);
      // The characters are told of the new skin in the middle of the grant.
      struct Stop : HomeCharacterLink {
        std::function<void()> at;
        // Without `at` this does nothing, which lets the run that is killed later pass through the
        // grant.
        void Clear() override { if (at) at(); }
      } stop;
      if (killInside) stop.at = [&] { stopHere(id); };
      SkinAndGunManage::Instance->homeAnim = &stop;
      GiftPanel::Instance->ButtonAds();
      world.Frame();
      stopHere(id);
    });
    ASSERT_GE(prize, 0) << "the child stopped before the grant";
    const auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("SKIN_" + std::to_string(prize)), killInside ? 0 : 1) << (killInside ? "killed inside" : "killed after");
    EXPECT_EQ(store->GetInt("SKIN_SELECTED"), killInside ? 0 : prize);
    // The reset was saved when the gift opened, ahead of the grant, and so it survives both kills.
    EXPECT_EQ(store->GetInt("PROGRESS_VALUE"), 0) << "the step was complete when the gift showed";
  }
}

// The popup's payment and its caller's record of the reward are one write.
TEST(GiftDurability, AKilledPopupPaymentKeepsAllOrNothing) {
  for (const bool killInside : {true, false}) {
    TempFolder folder;
    const auto file = folder.path() / "prefs.db";
    const int drills = KilledAt(file, [killInside](const std::function<void(char)>& stopHere, TestWorld&) {
      const char before = static_cast<char>(PrefInfo::GetDrillCount());
      GiftPopUp::Instance->UpdateData({RewardType::DRILL, 3}, false, [&] {
        // This callback runs inside the payment. In the first round the process dies right after
        // setting CLAIMED, so neither that mark nor the 3 drills may be in the file; in the second
        // both must be.
        Prefs::SetInt("CLAIMED", 1);
        if (killInside) stopHere(before);
      });
      GiftPopUp::Instance->Active();
      GiftPopUp::Instance->ButtonNo();
      stopHere(before);
    });
    ASSERT_GE(drills, 0) << "the child stopped before the payment";
    const auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("DRILL"), drills + (killInside ? 0 : 3)) << (killInside ? "killed inside" : "killed after");
    EXPECT_EQ(store->GetInt("CLAIMED"), killInside ? 0 : 1);
  }
}

// The daily reward's gifts are shown with only continue, which leads back to where the daily
// reward was opened from.
TEST_F(GiftPanelTest, ADailyGiftShowsItsDayAndLeadsBack) {
  BasePanel& home = MakePanel<BasePanel>("home");
  BasePanel& shop = MakePanel<BasePanel>("shop");
  gift().homePanel = &home;
  gift().shopPanel = &shop;
  for (const bool fromShop : {false, true}) {
    gift().isBackShop = [fromShop] { return fromShop; };
    // Days count from zero: 2 is day 3 and 6 is day 7, each with its own object to show.
    for (const int day : {2, 6}) {
      gift().ActiveFromDailyGiftOrSpin(day);
      world->Frame();
      EXPECT_EQ(Buttons(gift()), "continue");
      EXPECT_EQ(Shown(gift().skinDay3), day == 2) << "day " << day;
      EXPECT_EQ(Shown(gift().skinDay7), day == 6) << "day " << day;
      gift().ButtonNext();
      world->Run(1.0);
      EXPECT_FALSE(gift().IsActive());
      EXPECT_EQ(shop.IsActive(), fromShop);
      EXPECT_EQ(home.IsActive(), !fromShop);
      // Closed at once so that the next round starts with neither panel open and its check cannot
      // pass on a leftover.
      home.DeactiveImediately();
      shop.DeactiveImediately();
    }
  }
}
