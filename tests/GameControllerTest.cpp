/*
 * Plays short levels up to a win or a loss and checks what the game controller does at each
 * moment. StartLevel writes level files, boots the game, loads a level and starts it; a test then
 * reports kills or losses, advances time with world->Run and compares the journal with the calls
 * it expects. Timed checks often stop 0.05 s before a deadline and then step onto it, so that both
 * an early and a late call fail. The journal grows until it is cleared, so exact comparisons
 * depend on where that last happened. Tables of cases call Restart after each row to keep the rows
 * independent.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/PrefInfo.h"
#include "economy/CoinManage.h"
#include "platform/Prefs.h"
#include "platform/scene/Time.h"
#include "services/FirstOpenController.h"

namespace {

// Matches a whole entry, arguments included: OpenRatePopup() and OpenRatePopup(callback) are
// different calls here.
bool Has(const Journal& journal, const std::string& call) {
  return std::find(journal.begin(), journal.end(), call) != journal.end();
}
long Count(const Journal& journal, const std::string& call) { return std::count(journal.begin(), journal.end(), call); }

class GameControllerTest : public GameFixture {
 protected:
  // A running normal level `n` of a catalogue of 10, with `enemies` enemies.
  void StartLevel(int n, int enemies = 1, int mode = kLevelModeNormal) {
    // Files are written before the game launches, and PlayLevel empties the journal, so a test
    // starts with no trace of booting or loading. Tests that come here twice put a Restart in
    // between.
    AddLevels("Normal", 10);
    AddLevels("Rescue", 10);
    Launch();
    PlayLevel(mode, n);
    controller().SetupNewLevel(enemies);
    controller().StartGame();
  }
};

// With one enemy, one kill wins. Time adds up from that kill: 0.35 + 0.05 reaches the reactions at
// 0.4 s, and 1.45 + 0.05 more reaches the panel at 1.9 s.
TEST_F(GameControllerTest, WinShowsReactionsAt0_4sAndTheWinPanelAt1_9s) {
  StartLevel(2);
  controller().OnEnemyKilled();
  EXPECT_FALSE(controller().isPlaying);
  EXPECT_TRUE(controller().isWin);
  // These calls come from inside OnEnemyKilled, before any time has run. The rocket is at rest
  // here (links.rocketMoving is false) and is expected to go by Deactive.
  EXPECT_EQ(journal, (Journal{"rocket.TurnOffDrill", "rocket.Deactive", "player.TurnOffDrillEffects",
                              "sound.StopDrill", "sound.Stop_RocketRun"}));
  journal.clear();

  world->Run(0.35);
  EXPECT_TRUE(journal.empty());
  world->Run(0.05);
  EXPECT_EQ(journal, (Journal{"player.Win", "level.WinHostage", "sound.Play_Win"}));
  journal.clear();

  world->Run(1.45);
  EXPECT_TRUE(journal.empty()) << "nothing more before 1.9 s";
  world->Run(0.05);
  EXPECT_EQ(journal, (Journal{"progress.Gain", "hud.Hide", "OpenWinPanel", "sound.Play_LevelComplete"}));
  // The pass is stored with the star count the links report, 3 by default, and it opens the
  // following level.
  EXPECT_TRUE(levels().IsLevelPassed(kLevelModeNormal, 2));
  EXPECT_EQ(levels().GetStarCount(kLevelModeNormal, 2), 3);
  EXPECT_TRUE(levels().IsLevelOpened(kLevelModeNormal, 3));
  EXPECT_TRUE(controller().isWin);
}

// A win can be revoked until its display opens, and the loss that replaces it keeps the win's
// deadline. Dying at 1.0 s leaves 0.85 + 0.05 s to wait, dying at 0.2 s leaves 1.65 + 0.05 s; both
// end 1.9 s after the kill.
TEST_F(GameControllerTest, PlayerDyingAfterTheWinTurnsItIntoALoss) {
  struct Case {
    double deathAfter;
    // The reactions come 0.4 s after the kill, so a death at 1.0 s is too late to stop them and
    // one at 0.2 s prevents them.
    bool winReactionsPlayed;
  };
  for (const Case c : {Case{1.0, true}, Case{0.2, false}}) {
    SCOPED_TRACE(c.deathAfter);
    StartLevel(2);
    controller().OnEnemyKilled();
    world->Run(c.deathAfter);
    controller().LoseLevel();
    EXPECT_FALSE(controller().isWin);
    world->Run(1.9 - c.deathAfter - 0.05);
    EXPECT_FALSE(Has(journal, "OpenLosePanel"));
    world->Run(0.05);
    EXPECT_EQ(Has(journal, "player.Win"), c.winReactionsPlayed);
    EXPECT_TRUE(Has(journal, "OpenLosePanel")) << "the loss display opens at 1.9 s";
    EXPECT_FALSE(Has(journal, "OpenWinPanel"));
    EXPECT_FALSE(levels().IsLevelPassed(kLevelModeNormal, 2));
    EXPECT_FALSE(controller().isWin);
    // A separate loss sequence would open its panel 1.5 s after LoseLevel, which these two seconds
    // leave behind in both cases.
    world->Run(2.0);
    EXPECT_EQ(Count(journal, "OpenLosePanel"), 1) << "no second loss sequence";
    Restart();
  }
}

// The flag, set before the kill that starts the sequence, moves both moments by a second:
// reactions at 1.35 + 0.05 = 1.4 s, and the panel at 1.4 + 1.45 + 0.05 = 2.9 s.
TEST_F(GameControllerTest, SlowEndingLevelsWinOneSecondLater) {
  StartLevel(2);
  controller().isWaitEndLevelLongTime = true;
  controller().OnEnemyKilled();
  world->Run(1.35);
  EXPECT_FALSE(Has(journal, "player.Win"));
  world->Run(0.05);
  EXPECT_TRUE(Has(journal, "player.Win"));
  world->Run(1.45);
  EXPECT_FALSE(Has(journal, "OpenWinPanel"));
  world->Run(0.05);
  EXPECT_TRUE(Has(journal, "OpenWinPanel"));
}

TEST_F(GameControllerTest, LossShowsTheLosePanelAfter1_5sAndRepeatsAreAbsorbed) {
  // Two enemies, so that the two kills reported below would complete the level if it were still
  // being played.
  StartLevel(2, 2);
  links.rocketMoving = true;
  controller().LoseLevel();
  controller().LoseLevel();
  controller().WinLevel();
  controller().OnEnemyKilled();
  controller().OnEnemyKilled();
  // Five reports leave the entries of one loss. With rocketMoving set, the rocket is expected to
  // go by DoExploreWin instead of Deactive.
  EXPECT_EQ(journal, (Journal{"level.LoseHostage", "rocket.TurnOffDrill", "rocket.DoExploreWin",
                              "player.TurnOffDrillEffects", "sound.StopDrill", "sound.Stop_RocketRun", "player.Lose"}));
  journal.clear();
  world->Run(1.45);
  EXPECT_TRUE(journal.empty());
  world->Run(0.05);
  // level.LoseHostage comes a second time with the display, so a level map has to accept it twice
  // in one loss.
  EXPECT_EQ(journal, (Journal{"level.LoseHostage", "hud.Hide", "sound.Play_LevelFail", "OpenLosePanel"}));
  EXPECT_FALSE(controller().isWin);
}

TEST_F(GameControllerTest, OutOfShotsLosesAtOnceOnlyWhilePlaying) {
  StartLevel(2);
  // No time is run: the whole loss, panel included, happens inside this call.
  controller().LoseLevelImdediately();
  EXPECT_EQ(journal.back(), "OpenLosePanel");
  EXPECT_TRUE(Has(journal, "player.Lose"));
  journal.clear();
  controller().LoseLevelImdediately();
  EXPECT_TRUE(journal.empty());
}

TEST_F(GameControllerTest, ALevelWithoutEnemiesWinsOnTheFirstKill) {
  // A count of zero is not a win by itself; play goes on for three seconds. The first kill then
  // takes the count below zero, which still has to win, so comparing the count with exactly zero
  // would not do.
  StartLevel(2, 0);
  world->Run(3.0);
  EXPECT_TRUE(controller().isPlaying);
  controller().OnEnemyKilled();
  EXPECT_TRUE(controller().isCalledWin);
  EXPECT_LT(controller().currentEnemyCount, 0);
}

TEST_F(GameControllerTest, RatePopupComesFirstOnNormalLevelFiveUntilRated) {
  struct Case {
    const char* name;
    int mode;
    bool rated;
    int keys;
    Journal display;  // what the win shows at 1.9 s, from the HUD on
  };
  // Each row changes one thing about the first: enough keys take precedence, an earlier rating
  // drops the popup, and level 5 of the other mode does not ask.
  const Case cases[] = {
      {"normal 5", kLevelModeNormal, false, 0, {"hud.Hide", "OpenRatePopup(callback)"}},
      {"keys first", kLevelModeNormal, false, 3, {"hud.Hide", "OpenKeyPanel"}},
      {"already rated", kLevelModeNormal, true, 0, {"hud.Hide", "OpenWinPanel", "sound.Play_LevelComplete"}},
      {"rescue 5", kLevelModeRescue, false, 0, {"hud.Hide", "OpenWinPanel", "sound.Play_LevelComplete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(5, 1, c.mode);
    if (c.rated) FirstOpenController::instance->PlayerRated();
    links.keys = c.keys;
    controller().OnEnemyKilled();
    world->Run(1.9);
    // Cuts off the win's earlier entries. Without a hud.Hide the cut is empty and the comparison
    // fails.
    const auto hud = std::find(journal.begin(), journal.end(), "hud.Hide");
    EXPECT_EQ(Journal(hud, journal.end()), c.display);
    Restart();
  }
}

TEST_F(GameControllerTest, PopupCallbacksLeadToTheEndDisplay) {
  StartLevel(5);
  controller().OnEnemyKilled();
  world->Run(1.9);
  ASSERT_TRUE(links.rateCallback);
  journal.clear();
  // Answering the popup resumes the display from the HUD on, so hud.Hide is recorded again.
  links.rateCallback();
  EXPECT_EQ(journal, (Journal{"hud.Hide", "OpenWinPanel", "sound.Play_LevelComplete"}));

  // The key panel closes into the rate popup's own opening, which keeps its callback.
  Restart();
  StartLevel(5);
  // Five keys are more than the three required, so the key panel goes before the rate popup that
  // level 5 would show.
  links.keys = 5;
  controller().LoseLevelImdediately();
  ASSERT_TRUE(links.keyPanelCallback);
  journal.clear();
  links.keyPanelCallback();
  EXPECT_EQ(journal, (Journal{"OpenRatePopup()"}));
}

TEST_F(GameControllerTest, APopupCallbackRunsOnceAndNeverInALaterPlay) {
  StartLevel(5);
  controller().OnEnemyKilled();
  world->Run(1.9);
  ASSERT_TRUE(links.rateCallback);
  // Copied, because the loss below opens the popup again and overwrites links.rateCallback.
  const std::function<void()> fromTheWin = links.rateCallback;

  controller().StartGame();  // played again without answering the popup
  controller().LoseLevelImdediately();
  journal.clear();
  fromTheWin();
  EXPECT_TRUE(journal.empty()) << "the win's display belongs to the earlier play";
  // Two answers to the same popup must open one panel.
  links.rateCallback();
  links.rateCallback();
  EXPECT_EQ(Count(journal, "OpenLosePanel"), 1);
  EXPECT_FALSE(Has(journal, "OpenWinPanel"));
}

TEST_F(GameControllerTest, AnEndSequenceStopsWhenTheNextLevelStarts) {
  StartLevel(2);
  // There is no Restart between the passes: the second one loses the level 3 that the first one
  // set up.
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    win ? controller().OnEnemyKilled() : controller().LoseLevel();
    // Half a second is past the win's reactions at 0.4 s but before either display, 1.9 s for a
    // win and 1.5 s for a loss.
    world->Run(0.5);
    PlayLevel(kLevelModeNormal, 3);  // left before the end display
    controller().SetupNewLevel(1);
    controller().StartGame();
    world->Run(2.5);
    EXPECT_EQ(journal, Journal{}) << "nothing of the earlier level's end";
    EXPECT_TRUE(controller().isPlaying);
    EXPECT_FALSE(levels().IsLevelPassed(kLevelModeNormal, 3)) << "level 3 was not won";
  }
}

TEST_F(GameControllerTest, LossDisplaysWithTheRatePopupDue) {
  struct Case {
    const char* name;
    int keys;
    std::function<void(GameControllerTest&)> lose;
    Journal display;
  };
  const Case cases[] = {
      {"out of shots", 0, [](GameControllerTest& t) { t.controller().LoseLevelImdediately(); },
       {"hud.Hide", "OpenRatePopup(callback)"}},
      {"delayed loss opens it without a callback", 0,
       [](GameControllerTest& t) {
         t.controller().LoseLevel();
         t.world->Run(1.5);
       },
       {"hud.Hide", "OpenRatePopup()"}},
      {"delayed loss with keys", 3,
       [](GameControllerTest& t) {
         t.controller().LoseLevel();
         t.world->Run(1.5);
       },
       {"hud.Hide", "OpenKeyPanel"}},
      {"loss after a win ignores the keys", 3,
       [](GameControllerTest& t) {
         // The win at 0 s becomes a loss at 1.0 s and the display keeps the win's 1.9 s, hence 0.9
         // s more.
         t.controller().OnEnemyKilled();
         t.world->Run(1.0);
         t.controller().LoseLevel();
         t.world->Run(0.9);
       },
       {"hud.Hide", "OpenRatePopup(callback)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(5);
    links.keys = c.keys;
    c.lose(*this);
    const auto hud = std::find(journal.begin(), journal.end(), "hud.Hide");
    EXPECT_EQ(Journal(hud, journal.end()), c.display);
    // Only this form hands over a callback. After OpenRatePopup() links.rateCallback is empty, and
    // calling an empty std::function throws.
    if (c.display.back() == "OpenRatePopup(callback)") {
      journal.clear();
      links.rateCallback();
      EXPECT_EQ(journal.back(), "OpenLosePanel");
    }
    EXPECT_FALSE(controller().isWin);
    Restart();
  }
}

TEST_F(GameControllerTest, FullProgressTrackPaysCoinsForNewStarsAndReplays) {
  struct Case {
    const char* name;
    int storedState;  // before the play: 1 open, 2 passed
    int storedStars;
    int stars;
    int coins;
  };
  // The amounts fit 50 coins for each star above the stored count plus 10 for replaying a passed
  // level: 2 to 3 stars gives 50 + 10 = 60, a first pass with 3 stars gives 150, and no new star
  // leaves 10.
  for (const Case& c : {Case{"better replay", 2, 2, 3, 60}, Case{"first pass", 1, 0, 3, 150},
                        Case{"replay without improvement", 2, 3, 3, 10}, Case{"worse replay", 2, 3, 2, 10}}) {
    SCOPED_TRACE(c.name);
    AddLevels("Normal", 10);
    Launch();
    // The history is stored before the level is set up, so the win is measured against it.
    Prefs::SetInt(LevelManage::StateKey(0, 4), c.storedState);
    Prefs::SetInt(LevelManage::StarKey(0, 4), c.storedStars);
    PlayLevel(kLevelModeNormal, 4);
    controller().SetupNewLevel(1);
    controller().StartGame();
    // A full track makes the gift panel take the place of the win panel.
    links.progress = 1.0f;
    links.stars = c.stars;
    const int before = CoinManage::GetGem();
    controller().OnEnemyKilled();
    world->Run(1.9);
    EXPECT_EQ(CoinManage::GetGem() - before, c.coins);
    EXPECT_EQ(Journal(journal.end() - 4, journal.end()),
              (Journal{"hud.Hide", "coins.Update", "OpenGiftPanel", "sound.Play_HappySound"}));
    EXPECT_TRUE(Has(journal, c.storedState == 2 ? "progress.GainAgain" : "progress.Gain"));
    Restart();
  }
}

TEST_F(GameControllerTest, PassingTheLastLevelShowsTheMessageOncePerMode) {
  StartLevel(10);
  controller().OnEnemyKilled();
  world->Run(1.9);
  EXPECT_EQ(journal.back(), "ShowMessage MESSAGE: You've passed all levels!<br>New levels are coming soon.");
  // The win writes a state for level 11 although only ten files exist.
  EXPECT_TRUE(Prefs::HasKey(LevelManage::StateKey(0, 11)));
  journal.clear();
  links.messageCallback(true);
  EXPECT_EQ(journal, (Journal{"hud.Hide", "OpenWinPanel", "sound.Play_LevelComplete"}));

  // Played on without a Restart, so that this second pass finds what the first one stored.
  PlayLevel(kLevelModeNormal, 10);
  controller().SetupNewLevel(1);
  controller().StartGame();
  controller().OnEnemyKilled();
  world->Run(1.9);
  EXPECT_EQ(journal.back(), "sound.Play_LevelComplete");
  // The default asked for is 1, so a 0 can only come from a stored value.
  EXPECT_EQ(Prefs::GetInt(LevelManage::FirstCompleteKey(0), 1), 0);
}

TEST_F(GameControllerTest, FocusChangesFreezeGameTimeAfterTheFirstNotice) {
  AddLevels("Normal", 1);
  Launch();  // the launch's own first notice only marks the controller initialised
  EXPECT_TRUE(controller().bIsInit);
  EXPECT_FALSE(Has(journal, "sound.CheckFocus(true)"));
  EXPECT_EQ(Time::timeScale(), 1.0);
  world->engine->SetFocus(false);
  EXPECT_EQ(Time::timeScale(), 0.0);
  EXPECT_EQ(journal.back(), "sound.CheckFocus(false)");
  world->engine->SetFocus(true);
  EXPECT_EQ(Time::timeScale(), 1.0);
  EXPECT_EQ(journal.back(), "sound.CheckFocus(true)");
}

TEST_F(GameControllerTest, DeveloperModeGrantsCoinsDrillsAndOpensEveryLevel) {
  AddLevels("Normal", 3);
  AddLevels("Rescue", 2);
  // The hook runs when the controller exists but has not booted, so Boot already sees the flag.
  Launch([] { GameController::Instance->isTest = true; });
  EXPECT_EQ(CoinManage::GetGem(), 50 + 50000);
  EXPECT_EQ(PrefInfo::GetDrillCount(), 2 + 500);
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(levels().IsLevelOpened(kLevelModeNormal, n));
  for (int n = 1; n <= 2; ++n) EXPECT_TRUE(levels().IsLevelOpened(kLevelModeRescue, n));
  EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST_F(GameControllerTest, PauseAndContinueKeepTheOutcomeFlags) {
  StartLevel(2);
  controller().PauseGame();
  EXPECT_TRUE(controller().isPause);
  EXPECT_FALSE(controller().isPlaying);
  controller().ContinueGame();
  EXPECT_TRUE(controller().isPlaying);
  // Continuing a level that already runs must not bring the pause back.
  controller().ContinueGame();
  EXPECT_FALSE(controller().isPause);
  controller().GetGold(5);
  // A negative amount is ignored: the total stays 5 and does not drop to 2.
  controller().GetGold(-3);
  EXPECT_EQ(controller().goldGetInLevel, 5);
  controller().LoseLevelImdediately();
  controller().PauseGame();
  EXPECT_FALSE(controller().isPause) << "a level that is not playing cannot be paused";
  controller().Replay();
  EXPECT_TRUE(controller().isPlaying);
  EXPECT_FALSE(controller().isCalledLose);
  EXPECT_EQ(controller().goldGetInLevel, 0);
}

}  // namespace
