/*
 * Drives the in-level HUD through its button handlers and checks what it shows, what it pays out
 * and what it reports. The fixture wires a joystick, the HUD and a message popup by hand; a test
 * then sets drills and level progress, starts a level with Play, presses buttons and reads the
 * widgets, the stored preferences, the event list and the ad counters. Progress and drill count
 * have to be set before Play, because the labels and hints are read straight after it. Videos are
 * answered at once by the ads object, or, while its hold flag is set, only when Finish is called.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "core/PrefInfo.h"
#include "platform/Joystick.h"
#include "platform/scene/Time.h"
#include "ui/MessageCallBackPopupPanel.h"
#include "ui/PlayingPanel.h"

namespace {

class PlayingPanelTest : public PanelFixture {
 public:
  void SetUp() override {
    // The counts must cover the levels the tests name: a skip from normal level 8 has to reach 9,
    // and rescue is played up to level 3.
    AddLevels("Normal", 10);
    AddLevels("Rescue", 3);
    LaunchWithAds();
    GameObject& stick = scene().CreateObject("Joystick");
    joystick = &stick.AddComponent<Joystick>();
    // The two anchors differ so that the layout test can tell which of them the joystick was
    // placed at.
    joystick->normalAnchor = {0, -600};
    joystick->tutorialAnchor = {0, -300};
    // The panels that the HUD navigates to are not set here; a test that needs the home or shop
    // screen assigns it itself.
    hud = &MakePanel<PlayingPanel>("PlayingPanel");
    hud->joystick = joystick;
    hud->levelText = &Label(*hud, "level");
    hud->DrillButton = &Child(*hud, "drill");
    hud->drillCountText = &Label(*hud, "drill count");
    hud->TutDrill = {&Child(*hud, "drill pointer"), &Child(*hud, "drill text")};
    hud->TutText = &Child(*hud, "aim text");
    hud->TutHand = &Child(*hud, "aim hand");
    hud->tapToPlayCheck = &Child(*hud, "tap to play");
    popup = &MakePanel<MessageCallBackPopupPanel>("Message");
    popup->questionText = &Label(*popup, "question");
    world->Frame();
  }
  // Opens the HUD and sets a level up behind it, as the game does, and starts it.
  void Play(int mode, int level) {
    hud->Active();
    PlayLevel(mode, level);
    controller().StartGame();
    // Runs after PlayLevel so that the label can show the level just set up.
    hud->UpdateLevelText();
  }
  // True only with both parts of the drill hint showing. Its negation would also hold with one
  // part left on, so tests that expect the hint gone look at one element directly.
  bool TutDrillShown() const { return hud->TutDrill[0]->activeSelf() && hud->TutDrill[1]->activeSelf(); }

  Joystick* joystick = nullptr;
  PlayingPanel* hud = nullptr;
  MessageCallBackPopupPanel* popup = nullptr;
};

TEST_F(PlayingPanelTest, TutorialLayoutByModeAndLevel) {
  struct Case {
    // maxLevel is the normal level opened before the start; it differs from the played level only
    // in the row for level 7.
    int mode, level, maxLevel;
    bool tutorial, drillButton;
  };
  // Level 1 has the aim tutorial, 6 and 7 lie on the two sides of the drill button's threshold,
  // and rescue shows the button at its own level 1. Level 7 is played with 8 already open, unlike
  // in the drill tutorial test, and its drill hint is expected to stay hidden. All rows share one
  // HUD, so the rows after the first also prove that the aim tutorial is turned off again.
  for (const Case& c : {Case{kLevelModeNormal, 1, 1, true, false}, Case{kLevelModeNormal, 2, 2, false, false},
                        Case{kLevelModeNormal, 6, 6, false, false}, Case{kLevelModeNormal, 7, 8, false, true},
                        Case{kLevelModeNormal, 8, 8, false, true}, Case{kLevelModeRescue, 1, 1, false, true}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " level " << c.level);
    levels().OpenLevel(kLevelModeNormal, c.maxLevel);
    Play(c.mode, c.level);
    EXPECT_EQ(hud->levelText->text, "LEVEL " + std::to_string(c.level));
    EXPECT_EQ(hud->TutText->activeSelf(), c.tutorial);
    EXPECT_EQ(hud->TutHand->activeSelf(), c.tutorial);
    EXPECT_EQ(hud->DrillButton->activeSelf(), c.drillButton);
    EXPECT_EQ(joystick->BasePosition(), c.tutorial ? joystick->tutorialAnchor : joystick->normalAnchor);
    EXPECT_FALSE(hud->TutDrill[0]->activeSelf());
  }
}

TEST_F(PlayingPanelTest, OpeningHidesTheCoinsShowsTheHintAndTurnsTheJoystickOn) {
  Play(kLevelModeNormal, 2);
  EXPECT_TRUE(hud->IsActive());
  EXPECT_TRUE(joystick->IsShown());
  EXPECT_TRUE(hud->tapToPlayCheck->activeSelf());
  // The joystick is a scene object of its own, so hiding the panel does not hide it by itself;
  // Deactive has to do both.
  hud->Deactive();
  EXPECT_FALSE(hud->IsActive());
  EXPECT_FALSE(joystick->IsShown());
}

TEST_F(PlayingPanelTest, WithoutDrillsTheButtonSellsThreeForAVideo) {
  // With no drill left the counter reads "AD" and a press asks for a video. The answer comes
  // within the call, so the three drills, the new label and the popup can be checked right after
  // it.
  PrefInfo::SetDrill(0);
  levels().OpenLevel(kLevelModeNormal, 8);
  Play(kLevelModeNormal, 8);
  EXPECT_EQ(hud->drillCountText->text, "AD");
  // Launching and starting the level may have sent events already; remembering the count limits
  // the later check to what the press adds.
  const size_t before = Events().size();
  hud->ButtonDrill();
  EXPECT_EQ(PrefInfo::GetDrillCount(), 3);
  EXPECT_EQ(hud->drillCountText->text, "3");
  EXPECT_TRUE(popup->IsActive());
  EXPECT_EQ(popup->questionText->text, "You got 3 drills!");
  // The order counts, and the space at the end of the second name is part of the comparison.
  EXPECT_EQ(EventsAfter(before),
            (std::vector<std::string>{"ADS_REWARD", "REWARDED_FIRST_SESSION ", "REWARDED_DRILL_PLAYING"}));

  // Now the video counts as not watched, and the same press must leave the count at 0.
  ads->watch = false;
  PrefInfo::SetDrill(0);
  hud->ButtonDrill();
  EXPECT_EQ(PrefInfo::GetDrillCount(), 0);
}

TEST_F(PlayingPanelTest, TheDrillTutorialOfLevelSevenGivesOneFreeDrillOnce) {
  // Starting with 2 drills lets the check after the press tell a free shot, which leaves 2, from a
  // paid one, which would leave 1.
  PrefInfo::SetDrill(2);
  levels().OpenLevel(kLevelModeNormal, 7);
  Play(kLevelModeNormal, 7);
  EXPECT_TRUE(TutDrillShown());
  // Firing hides it without marking it; back on the gun it shows again.
  hud->HideButtonDrill();
  EXPECT_FALSE(hud->TutDrill[0]->activeSelf());
  EXPECT_FALSE(PrefInfo::IsDrillTutShown());
  hud->ShowButtonDrill();
  EXPECT_TRUE(TutDrillShown());

  const size_t before = Events().size();
  hud->ButtonDrill();
  EXPECT_EQ(PrefInfo::GetDrillCount(), 2);
  EXPECT_TRUE(PrefInfo::IsDrillTutShown());
  EXPECT_FALSE(hud->TutDrill[1]->activeSelf());
  EXPECT_EQ(EventsAfter(before), std::vector<std::string>{"Drill_0_"});
  // The press has marked the tutorial as shown, so bringing the button back no longer brings the
  // hint.
  hud->ShowButtonDrill();
  EXPECT_FALSE(hud->TutDrill[0]->activeSelf());
}

TEST_F(PlayingPanelTest, RescueShowsTheDrillButtonWithoutTutorial) {
  // Normal progress stands at 7, where normal mode would show the hint, so its absence here comes
  // from the mode.
  levels().OpenLevel(kLevelModeNormal, 7);
  Play(kLevelModeRescue, 3);
  EXPECT_TRUE(hud->DrillButton->activeSelf());
  EXPECT_FALSE(hud->TutDrill[0]->activeSelf());
}

TEST_F(PlayingPanelTest, HomeLeavesOnceAndAsksForOneInterstitial) {
  BasePanel& home = MakePanel<BasePanel>("HomePanel");
  hud->homePanel = &home;
  Play(kLevelModeNormal, 4);  // interstitials start at level 3
  hud->ButtonHome();
  // A quick second tap must not ask for another ad or start the home music again; the two counts
  // of 1 below check this.
  hud->ButtonHome();
  EXPECT_EQ(ads->interstitials, 1);
  EXPECT_TRUE(home.IsActive());
  EXPECT_FALSE(hud->IsActive());
  EXPECT_EQ(levels().GetCurrentLevelMap(), nullptr);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sound.Play_HomeMusic"), 1);
}

TEST_F(PlayingPanelTest, NavigationWithoutItsScreenDoesNothing) {
  // SetUp left the target screens unset. A handler that stopped the level before looking for its
  // screen would strand the player with neither.
  Play(kLevelModeNormal, 2);
  PlayingPanel& panel = *hud;
  const std::vector<std::function<void()>> handlers{
      [&] { panel.ButtonHome(); }, [&] { panel.ButtonSelectLevel(); }, [&] { panel.ButtonSetting(); },
      [&] { panel.ButtonShopSkin(); }, [&] { panel.ButtonShopCoin(); }};
  for (const auto& handler : handlers) {
    handler();
    EXPECT_TRUE(hud->IsActive());
    EXPECT_TRUE(controller().isPlaying);
  }
}

TEST_F(PlayingPanelTest, TheCoinShopOpensOnlyFromAShownHud) {
  BasePanel& shop = MakePanel<BasePanel>("ShopPanel");
  hud->shopPanel = &shop;
  Play(kLevelModeNormal, 2);
  // A press can still arrive for a closed HUD, and the shop must then stay shut.
  hud->Deactive();
  hud->ButtonShopCoin();
  EXPECT_FALSE(shop.IsActive());
  hud->Active();
  hud->ButtonShopCoin();
  EXPECT_TRUE(shop.IsActive());
  // Unlike going home, opening the coin shop leaves the level running.
  EXPECT_TRUE(controller().isPlaying);
}

TEST_F(PlayingPanelTest, SkipInDeveloperModeNeedsNoVideo) {
  controller().isTest = true;
  Play(kLevelModeNormal, 2);
  const size_t before = Events().size();
  hud->ButtunSkip();
  world->Frame();
  EXPECT_EQ(ads->rewarded, 0);
  EXPECT_EQ(levels().currentLevel, 3);
  for (const std::string& name : EventsAfter(before)) EXPECT_EQ(name.find("skip"), std::string::npos) << name;
}

TEST_F(PlayingPanelTest, ReplayAndSkipNeedARunningLevel) {
  Play(kLevelModeNormal, 2);
  // The level stays loaded and only this flag changes, so it alone must hold both buttons back.
  controller().isPlaying = false;
  hud->ButtunSkip();
  hud->ButtonReplay();
  EXPECT_EQ(ads->rewarded + ads->interstitials, 0);
  EXPECT_EQ(levels().currentLevel, 2);
}

}  // namespace

namespace {

// A video answered after the level it was asked for has ended pays nothing; while it plays, the
// game stands still.
TEST_F(PlayingPanelTest, LateVideoAnswersOfTheHudPayNothing) {
  struct Case {
    const char* name;
    // The fixture is passed in so that the table's lambdas need no capture.
    std::function<void(PlayingPanelTest&)> press;
  };
  const Case cases[] = {
      {"skip", [](PlayingPanelTest& t) { t.hud->ButtunSkip(); }},
      {"drill", [](PlayingPanelTest& t) { t.hud->ButtonDrill(); }},
  };
  world->engine->SetFocus(true);  // the window's first notice
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The drill row needs an empty stock, since with drills left the button would use one instead
    // of offering a video.
    PrefInfo::SetDrill(0);
    levels().OpenLevel(kLevelModeNormal, 8);
    Play(kLevelModeNormal, 8);
    // Holds the answer back until Finish, which leaves room to win the level in between.
    ads->hold = true;
    c.press(*this);
    EXPECT_EQ(Time::timeScale(), 0.0) << "the game stands still under the video";
    controller().WinLevel();
    // Counted after the win, so that the win's own events do not show up as events of the late
    // answer.
    const size_t before = Events().size();
    ads->Finish(true);
    // Time has to run again even though the reward is refused, or the game would stay frozen after
    // the video.
    EXPECT_EQ(Time::timeScale(), 1.0);
    world->Frame();
    EXPECT_EQ(levels().currentLevel, 8) << "not skipped";
    EXPECT_FALSE(levels().IsLevelOpened(kLevelModeNormal, 9));
    EXPECT_EQ(PrefInfo::GetDrillCount(), 0);
    EXPECT_TRUE(EventsAfter(before).empty());
  }

  // Answered in time, the same offer pays.
  Play(kLevelModeNormal, 8);
  // Hold is still set from the loop, so this video also waits for Finish; the level is still
  // running then, and the skip leads from 8 to 9.
  hud->ButtunSkip();
  ads->Finish(true);
  world->Frame();
  EXPECT_EQ(levels().currentLevel, 9);
}

}  // namespace
