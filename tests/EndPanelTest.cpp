/*
 * Runs the win and lose panels against recorded ads, events and preferences, and checks coins,
 * stars, offers and the moment an interstitial is asked for. The win fixture builds its panel by
 * hand, opens it through one helper that sets level and stars first, and then lets time pass,
 * since rewards and reveals come with a delay. A later fixture adds the game's screens so that the
 * result arrives through the controller instead. Win tests start from 100 coins, so 250 means one
 * three-star reward has been paid.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "core/PrefInfo.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "platform/Prefs.h"
#include "services/FirstOpenController.h"
#include "services/InterstitialPacing.h"
#include "ui/GameScreens.h"
#include "ui/LosePanel.h"
#include "ui/WinPanel.h"

namespace {

class WinPanelTest : public PanelFixture {
 public:
  void SetUp() override {
    AddLevels("Normal", 10);
    AddLevels("Rescue", 3);
    LaunchWithAds();
    coins = &MakePanel<CoinUI>("CoinUI");
    counter = &Label(*coins, "coins");
    coins->CoinText = {counter};
    win = &MakePanel<WinPanel>("WinPanel");
    win->levelText = &Label(*win, "level");
    win->coinGetText = &Label(*win, "reward");
    win->coinAdsText = &Label(*win, "offer");
    win->buttonAds = &Child(*win, "ads").AddComponent<Button>();
    win->buttonAdsAnimator = &win->buttonAds->gameObject().AddComponent<StateAnimator>();
    // The clips are empty because only the name of the current one is compared.
    win->buttonAdsAnimator->AddClip("stop", {});
    for (int i = 0; i < 3; ++i) {
      StateAnimator& star = Child(*win, "star").AddComponent<StateAnimator>();
      star.AddClip("idle", {});
      star.AddClip("in", {});
      win->listStarAnimator.push_back(&star);
    }
    win->progressObjects = {&Child(*win, "track")};
    win->SpinButton = &Child(*win, "spin");
    win->tutSpin = &Child(*win, "spin pointer");
    win->tutSpin1 = &Child(*win, "spin pointer text");
    win->coinStartTrans = &Child(*win, "reward coins").transform();
    win->coinStartTransAds = &Child(*win, "offer coins").transform();
    world->Frame();
    // Set after the first frame, so every total in these tests counts from 100.
    CoinManage::SetGem(100);
  }

  // A won level: `stars` now, `stored` the best before, passed before when `replay`.
  void Win(int mode, int level, int stars, int stored, bool replay) {
    PlayLevel(mode, level);
    // Written after PlayLevel, so they hold whatever that call leaves behind, and before Active,
    // which works out the reward from them.
    levels().lastStarLevel = stored;
    levels().isLastLevelPassedBeforePlay = replay;
    links.stars = stars;
    win->Active();
  }

  CoinUI* coins = nullptr;
  Text* counter = nullptr;
  WinPanel* win = nullptr;
};

TEST_F(WinPanelTest, RewardsAndOffers) {
  struct Case {
    int stars, stored;
    bool replay;
    int reward;
  };
  // A first pass pays 50 a star, or 10 with no star. A replay pays 10 plus 50 for each star above
  // the stored best: 3 against 1 gives 10 + 2 × 50 = 110, while 2 against 3 gives just 10.
  for (const Case& c : {Case{0, 0, false, 10}, Case{1, 0, false, 50}, Case{3, 0, false, 150}, Case{2, 3, true, 10},
                        Case{3, 1, true, 110}, Case{3, 3, true, 10}}) {
    SCOPED_TRACE(::testing::Message() << c.stars << " stars, " << c.stored << " stored, replay " << c.replay);
    CoinManage::SetGem(100);
    Win(kLevelModeNormal, 2, c.stars, c.stored, c.replay);
    EXPECT_EQ(win->reward, c.reward);
    EXPECT_EQ(win->coinGetText->text, "+" + std::to_string(c.reward));
    EXPECT_EQ(win->coinAdsText->text, "GET<br> " + std::to_string(3 * c.reward) + " <sprite=0>");
    EXPECT_EQ(win->levelText->text, "LEVEL 2");
    // Paid after 0.3 s, and once.
    world->Run(0.25);
    // The reward has not been paid at 0.25 s and has been at 0.35 s. The extra second that follows
    // would reveal a second payment.
    EXPECT_EQ(CoinManage::GetGem(), 100);
    world->Run(0.1);
    EXPECT_EQ(CoinManage::GetGem(), 100 + c.reward);
    EXPECT_EQ(counter->text, std::to_string(100 + c.reward));
    world->Run(1.0);
    EXPECT_EQ(CoinManage::GetGem(), 100 + c.reward);
    win->Deactive();
  }
}

TEST_F(WinPanelTest, TheGrantCreditsRefreshesThenSounds) {
  Win(kLevelModeNormal, 2, 3, 0, false);
  world->Run(0.35);
  const auto gain = std::find(journal.begin(), journal.end(), "sound.Play_CoinGain");
  ASSERT_NE(gain, journal.end());
  // The 100 at the start plus 150 for three stars; the counter already shows it by the time the
  // sound is in the journal.
  EXPECT_EQ(counter->text, "250");
}

TEST_F(WinPanelTest, TheInterstitialWaitsForTheStarsAndTheCoins) {
  Prefs::SetInt(InterstitialRules::kGapKey, 0);  // this test is about the moment, not the pacing
  // Three stars are in at 2.4 s; the coins have reached the counter at 0.3 + 1.35 s.
  Win(kLevelModeNormal, 5, 3, 0, false);
  // The later of the two ends counts, so the request falls between 2.3 and 2.5 s even though the
  // coins are in at 1.65 s.
  world->Run(2.3);
  EXPECT_EQ(ads->interstitials, 0) << "nothing covers the stars and the coins";
  world->Run(0.2);
  EXPECT_EQ(ads->interstitials, 1);
  win->ButtonNext();
  EXPECT_EQ(ads->interstitials, 1) << "one a win";

  // One star: the coin burst is the longer part.
  Win(kLevelModeNormal, 6, 1, 0, false);
  // The coins land at 0.3 + 1.35 = 1.65 s, between this check at 1.6 s and the next at 1.7 s.
  world->Run(1.6);
  EXPECT_EQ(ads->interstitials, 1);
  world->Run(0.1);
  EXPECT_EQ(ads->interstitials, 2);
}

TEST_F(WinPanelTest, LeavingBeforeTheRevealEndsAsksOnceThen) {
  Win(kLevelModeNormal, 5, 3, 0, false);
  world->Run(1.0);
  EXPECT_EQ(ads->interstitials, 0);
  win->ButtonNext();
  EXPECT_EQ(ads->interstitials, 1);
  // Goes well past 2.4 s, when the reveal would have asked by itself.
  world->Run(3.0);
  EXPECT_EQ(ads->interstitials, 1) << "the reveal's own request is spent";
}

TEST_F(WinPanelTest, StarsComeInOneByOne) {
  Win(kLevelModeNormal, 2, 2, 0, false);
  EXPECT_EQ(win->listStarAnimator[0]->CurrentClip(), "in");
  EXPECT_EQ(win->listStarAnimator[1]->CurrentClip(), "idle");
  // The first star comes in on opening and the second by 0.85 s. The third stays idle however long
  // the panel is up, as only two were won.
  world->Run(0.85);
  EXPECT_EQ(win->listStarAnimator[1]->CurrentClip(), "in");
  world->Run(2.0);
  EXPECT_EQ(win->listStarAnimator[2]->CurrentClip(), "idle");
}

TEST_F(WinPanelTest, TheWatchedOfferPaysThreeTimesAndIsUsedUp) {
  Win(kLevelModeNormal, 2, 3, 0, false);
  world->Run(0.5);
  const size_t before = Events().size();
  win->ButtonAds();
  // The offer's 3 × 150 = 450 comes on top of the 150 already paid and does not replace it.
  EXPECT_EQ(CoinManage::GetGem(), 100 + 150 + 450);
  EXPECT_EQ(counter->text, "700");
  EXPECT_FALSE(win->buttonAds->interactable);
  EXPECT_EQ(win->coinAdsText->text, "GET<br> 450 <sprite=1>");
  EXPECT_EQ(win->buttonAdsAnimator->CurrentClip(), "stop");
  // The list is compared exactly, both in order and in text, including the trailing space of the
  // second event.
  EXPECT_EQ(EventsAfter(before), (std::vector<std::string>{"ADS_REWARD", "REWARDED_FIRST_SESSION ", "REWARDED_COIN_ENDGAME"}));

  // The next win makes the offer available again.
  win->Deactive();
  Win(kLevelModeNormal, 3, 1, 0, false);
  EXPECT_TRUE(win->buttonAds->interactable);
}

TEST_F(WinPanelTest, ASkippedOfferChangesNothing) {
  Win(kLevelModeNormal, 2, 3, 0, false);
  world->Run(0.5);
  ads->watch = false;
  const size_t before = Events().size();
  win->ButtonAds();
  // The video was shown but not watched to the end, so the offer stays open and nothing is logged.
  EXPECT_EQ(ads->rewarded, 1);
  EXPECT_EQ(CoinManage::GetGem(), 250);
  EXPECT_TRUE(win->buttonAds->interactable);
  EXPECT_EQ(win->coinAdsText->text, "GET<br> 450 <sprite=0>");
  EXPECT_TRUE(EventsAfter(before).empty());
}

TEST_F(WinPanelTest, ComingBackFromTheSpinPaysNothing) {
  Win(kLevelModeNormal, 2, 3, 0, false);
  world->Run(1.0);
  win->DeactiveImediately();
  // Put back to idle by hand, so that a second star reveal on return would show as "in".
  win->listStarAnimator[0]->Play("idle");
  win->ActiveImediately();
  world->Run(3.0);
  EXPECT_EQ(CoinManage::GetGem(), 250);
  EXPECT_EQ(win->listStarAnimator[0]->CurrentClip(), "idle");
  EXPECT_TRUE(win->IsActive());
}

TEST_F(WinPanelTest, TheSpinButtonAndItsOneTimePointer) {
  int spinsOpened = 0;
  // The button needs this callback: without one it stays off even when enough levels are open.
  win->openSpinFromWin = [&spinsOpened] { ++spinsOpened; };
  Win(kLevelModeNormal, 2, 3, 0, false);
  EXPECT_FALSE(win->SpinButton->activeSelf());
  EXPECT_FALSE(win->tutSpin->activeSelf());
  // The one-time key is written only when the pointer is really shown, so a win without the button
  // does not use it up.
  EXPECT_FALSE(Prefs::HasKey("TUT_SPIN_ENDGAME"));
  win->Deactive();

  // With level 4 open the button appears. The pointer comes with it this once, and the stored 1
  // keeps it away at the next win.
  levels().OpenLevel(kLevelModeNormal, 4);
  Win(kLevelModeNormal, 3, 3, 0, false);
  EXPECT_TRUE(win->SpinButton->activeSelf());
  EXPECT_TRUE(win->tutSpin->activeSelf());
  EXPECT_TRUE(win->tutSpin1->activeSelf());
  EXPECT_EQ(Prefs::GetInt("TUT_SPIN_ENDGAME"), 1);
  win->Deactive();

  Win(kLevelModeNormal, 3, 3, 0, false);
  EXPECT_TRUE(win->SpinButton->activeSelf());
  EXPECT_FALSE(win->tutSpin->activeSelf());
  win->ButtonSpin();
  EXPECT_EQ(spinsOpened, 1);
}

// A scene whose lucky spin is missing keeps the button off, and the pointer for a later win.
TEST_F(WinPanelTest, WithoutTheWheelTheSpinButtonStaysOffAndThePointerUnspent) {
  levels().OpenLevel(kLevelModeNormal, 4);
  Win(kLevelModeNormal, 3, 3, 0, false);
  EXPECT_FALSE(win->SpinButton->activeSelf());
  EXPECT_FALSE(win->tutSpin->activeSelf());
  EXPECT_FALSE(Prefs::HasKey("TUT_SPIN_ENDGAME"));
}

TEST_F(WinPanelTest, TheProgressTrackShowsInNormalModeOnly) {
  Win(kLevelModeNormal, 2, 3, 0, false);
  EXPECT_TRUE(win->progressObjects[0]->activeSelf());
  win->Deactive();
  Win(kLevelModeRescue, 2, 3, 0, false);
  EXPECT_FALSE(win->progressObjects[0]->activeSelf());
  EXPECT_EQ(win->reward, 150);
}

TEST_F(WinPanelTest, AVideoAnsweredAfterThePanelClosedPaysNothing) {
  Win(kLevelModeNormal, 2, 3, 0, false);
  world->Run(0.5);
  // Holds back the video's answer until Finish, so that the panel can close in between. Paying for
  // it anyway would give 700.
  ads->hold = true;
  win->ButtonAds();
  win->ButtonNext();
  ads->Finish(true);
  EXPECT_EQ(CoinManage::GetGem(), 250) << "only the level's own coins";
}

// The game's own screens between the controller and the end panels, on normal level 5, where
// the rate popup is due until the player has answered it.
class EndDisplayTest : public WinPanelTest {
 public:
  void SetUp() override {
    WinPanelTest::SetUp();
    lose = &MakePanel<LosePanel>("LosePanel");
    // Both panels exist before this component gets its first frame.
    scene().CreateObject("GameScreens").AddComponent<GameScreens>();
    world->Frame();
  }
  void PlayAgain(int level) {
    PlayLevel(kLevelModeNormal, level);
    // One enemy in the level, so a single OnEnemyKilled wins it.
    controller().SetupNewLevel(1);
    controller().StartGame();
  }

  LosePanel* lose = nullptr;
};

TEST_F(EndDisplayTest, TheRatePopupIsAnsweredOnceAndALaterLossShowsTheLossOnly) {
  PlayAgain(5);
  controller().OnEnemyKilled();
  world->Run(2.5);
  EXPECT_TRUE(win->IsActive());
  EXPECT_EQ(CoinManage::GetGem(), 250);
  EXPECT_TRUE(FirstOpenController::instance->DidPlayerRate());

  win->ButtonReplay();
  world->Frame();
  PlayAgain(5);
  controller().LoseLevel();
  world->Run(2.0);
  EXPECT_TRUE(lose->IsActive());
  EXPECT_FALSE(win->IsActive());
  EXPECT_EQ(CoinManage::GetGem(), 250) << "no coins for the loss";
}

TEST_F(EndDisplayTest, AWinWithTheProgressTrackFullPaysOnce) {
  // A full track has its own step before the win panel, which must not lead to a second payment.
  links.progress = 1.0f;
  PlayAgain(2);
  controller().OnEnemyKilled();
  world->Run(3.0);
  EXPECT_TRUE(win->IsActive());
  EXPECT_EQ(CoinManage::GetGem(), 250) << "150 for three new stars, once";
}

class LosePanelTest : public PanelFixture {};

TEST_F(LosePanelTest, TheSkipOfferLogsByModeAndPlaysTheNextLevel) {
  AddLevels("Normal", 10);
  AddLevels("Rescue", 3);
  LaunchWithAds();
  LosePanel& lose = MakePanel<LosePanel>("LosePanel");
  lose.levelText = &Label(lose, "level");
  world->Frame();
  for (int mode : {kLevelModeNormal, kLevelModeRescue}) {
    SCOPED_TRACE(mode);
    PlayLevel(mode, 2);
    lose.Active();
    EXPECT_EQ(lose.levelText->text, "LEVEL 2");
    const size_t before = Events().size();
    lose.ButtonAds();
    // The skip to the next level is checked after a frame, by which time the panel is closed and
    // level 3 has started.
    world->Frame();
    EXPECT_FALSE(lose.IsActive());
    EXPECT_EQ(levels().currentLevel, 3);
    EXPECT_EQ(EventsAfter(before),
              (std::vector<std::string>{"ADS_REWARD", "REWARDED_FIRST_SESSION ",
                                        mode == kLevelModeRescue ? "REWARDED_SKIP_LOSEGAME_RESCUE" : "REWARDED_SKIP_LOSEGAME",
                                        "LEVEL_START"}));
  }
  // An unwatched video leaves the panel open and the level unchanged.
  ads->watch = false;
  lose.Active();
  lose.ButtonAds();
  EXPECT_TRUE(lose.IsActive());
  EXPECT_EQ(levels().currentLevel, 3);
}

}  // namespace
