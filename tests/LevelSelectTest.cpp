/*
 * Runs the level select panel inside the whole game interface, over generated level files, and
 * checks its buttons, scrolling, tabs and ways out. Apart from the bare scroll calculation, the
 * tests call Boot first, because the panel pointer is null until then. Stored progress goes into
 * Prefs before the panel opens, and presses or taps then go through the interface's own handlers.
 * Results are read from the panel, from the level manager and from the journal, a list of call
 * strings that some tests clear so that their counts cover only the step under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PanelFixture.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "ui/GameInterface.h"
#include "ui/InterfaceTaps.h"
#include "ui/LevelButton.h"
#include "ui/PlayingPanel.h"
#include "ui/RequirePopup.h"
#include "ui/SelectLevelPanel.h"
#include "ui/SelectTypeButton.h"

namespace {

class LevelSelectTest : public PanelFixture {
 public:
  // The game with its whole interface over `normal` and `rescue` level files.
  void Boot(int normal, int rescue) {
    AddLevels("Normal", normal);
    AddLevels("Rescue", rescue);
    LaunchWithAds();
    BuildGameInterface(scene(), nullptr);
    world->Frame();
    panel = SelectLevelPanel::instance;
    ASSERT_NE(panel, nullptr);
  }

  // Writes straight to the stored preferences, so it has to come before the panel is opened to
  // show in the buttons. Both keys are written each time: leaving out the stars resets them to 0.
  static void SetProgress(int mode, int level, int state, int stars = 0) {
    Prefs::SetInt(LevelManage::StateKey(mode, level), state);
    Prefs::SetInt(LevelManage::StarKey(mode, level), stars);
  }
  // The 0.7 s lets the grid finish its scroll, which is still under way after 0.2 s, so callers
  // read resting positions.
  void Open() {
    panel->Active();
    world->Run(0.7);
  }
  // The list can hold more buttons than the current mode has levels; the surplus ones are inactive
  // and not counted.
  int ShownButtons() const {
    return static_cast<int>(std::count_if(panel->listButton.begin(), panel->listButton.end(),
                                          [](LevelButton* b) { return b->gameObject().activeSelf(); }));
  }
  // Levels count from 1 and the list from 0, so the level must lie between 1 and the list's size.
  // Calling the handler directly skips the search for a tappable button that InterfaceTaps does.
  void Press(int level) { panel->listButton[level - 1]->gameObject().GetComponent<Button>()->onClick(); }
  int Count(const std::string& call) const { return static_cast<int>(std::count(journal.begin(), journal.end(), call)); }
  // A level the game was told to start: its level map's start call.
  bool Started(const std::string& modeFolder, int level) const {
    // Entries are compared whole, so asking for level 2 is not satisfied by a start of level 21.
    return Count("level.OnStartLevel " + modeFolder + " " + std::to_string(level)) > 0;
  }

  SelectLevelPanel* panel = nullptr;
};

TEST_F(LevelSelectTest, EachButtonShowsItsLevelsStateAndStars) {
  Boot(12, 3);
  struct Case {
    int level, state, storedStars;
    // A pointer to member lets the table name a sprite field; the check below reads it from the
    // live panel.
    const Sprite* SelectLevelPanel::*background;
    bool starRow;
    int earned;
  };
  const Case cases[] = {
      {1, LevelManage::kStatePassed, 3, &SelectLevelPanel::passedSprite, true, 3},
      {2, LevelManage::kStatePassed, 1, &SelectLevelPanel::passedSprite, true, 1},
      {3, LevelManage::kStatePassed, 2, &SelectLevelPanel::passedSprite, true, 2},
      {4, LevelManage::kStatePassed, 0, &SelectLevelPanel::passedSprite, true, 0},
      // The last played: open, not passed yet.
      {5, LevelManage::kStateOpen, 0, &SelectLevelPanel::openSprite, true, 0},
      // A stale star count on a locked level shows nothing.
      {6, LevelManage::kStateLocked, 2, &SelectLevelPanel::lockSprite, false, 0},
      {12, LevelManage::kStateLocked, 0, &SelectLevelPanel::lockSprite, false, 0},
  };
  for (const Case& c : cases) SetProgress(kLevelModeNormal, c.level, c.state, c.storedStars);
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const LevelButton& button = *panel->listButton[c.level - 1];
    EXPECT_EQ(button.level, c.level);
    EXPECT_EQ(button.levelTxt->text, std::to_string(c.level));
    EXPECT_EQ(button.im->sprite, panel->*c.background);
    EXPECT_EQ(button.starDad->activeSelf(), c.starRow);
    if (!c.starRow) continue;
    // Stars light up from the first one: with 2 earned, images 0 and 1 are lit and image 2 is not.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(button.listStarImg[i]->sprite, i < c.earned ? panel->starPassed : panel->starLock) << "star " << i;
  }
}

TEST_F(LevelSelectTest, ARescueSelectShowsOnlyTheRescueLevels) {
  Boot(12, 5);
  Open();
  const float normalHeight = panel->levelScrollRect->contentSize.y;
  panel->Deactive();
  levels().SetMode(kLevelModeRescue);
  SetProgress(kLevelModeRescue, 1, LevelManage::kStatePassed, 2);
  SetProgress(kLevelModeRescue, 2, LevelManage::kStateOpen);
  Open();
  // The buttons made for the twelve normal levels are kept; seven of them are merely hidden.
  EXPECT_EQ(panel->listButton.size(), 12u);
  EXPECT_EQ(ShownButtons(), 5);
  EXPECT_LT(panel->levelScrollRect->contentSize.y, normalHeight) << "the grid is as tall as its shown rows";
  // The rescue progress, not the normal one's.
  EXPECT_EQ(panel->listButton[0]->im->sprite, panel->passedSprite);
  EXPECT_EQ(panel->listButton[1]->im->sprite, panel->openSprite);
  EXPECT_EQ(panel->listButton[2]->im->sprite, panel->lockSprite);

  // The same button served normal level 2 before, so this shows that a press follows the current
  // mode.
  Press(2);
  world->Frame();
  EXPECT_TRUE(Started("Rescue", 2));
  EXPECT_EQ(levels().currentMode, kLevelModeRescue);
}

// The button list is sized by the normal mode: with 6 normal and 9 rescue levels, rescue levels 7
// to 9 get no button.
TEST_F(LevelSelectTest, NeverMoreButtonsThanTheNormalModeHasLevels) {
  Boot(6, 9);
  levels().SetMode(kLevelModeRescue);
  Open();
  EXPECT_EQ(panel->listButton.size(), 6u);
  EXPECT_EQ(ShownButtons(), 6);
}

TEST_F(LevelSelectTest, ScrollTargetShowsTheRowOfTheHighestPlayableLevel) {
  struct Case {
    int highest, count;
    float target;
  };
  // The expected values fit whole-number division by the four buttons of a row. For 13 of 100, 13
  // / 4 = 3 and 100 / 4 = 25, so the target is 1 - 3 / 25 = 0.88; 1 is the top and 0 the bottom.
  for (const Case& c : {Case{13, 100, 0.88f}, Case{1, 100, 1.0f}, Case{100, 100, 0.0f}, Case{5, 8, 0.5f},
                        // Fewer than four levels fit in the first row: the top, no division by zero.
                        Case{3, 3, 1.0f}, Case{1, 1, 1.0f}, Case{1, 0, 1.0f}}) {
    SCOPED_TRACE(::testing::Message() << "highest " << c.highest << " of " << c.count);
    EXPECT_FLOAT_EQ(SelectLevelPanel::ScrollTarget(c.highest, c.count), c.target);
  }
}

TEST_F(LevelSelectTest, TheGridEasesToTheHighestPlayableLevelsRow) {
  Boot(100, 3);
  // Thirteen open levels out of 100 make level 13 the highest playable one, hence the 0.88 below.
  for (int level = 1; level <= 13; ++level) SetProgress(kLevelModeNormal, level, LevelManage::kStateOpen);
  ScrollView& scroll = *panel->levelScrollRect;
  panel->Active();
  world->Run(0.2);
  const float partWay = scroll.VerticalNormalizedPosition();
  EXPECT_LT(partWay, 1.0f);
  EXPECT_GT(partWay, 0.88f) << "still on the way after 0.2 s";
  world->Run(0.5);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.88f, 1e-4f);
  EXPECT_GT(scroll.scrollOffset.y, 0.0f);

  // The rescue mode's three levels: back to the top.
  panel->Deactive();
  // Three levels do not fill a row of four, so the target is 1 whichever of them is open.
  levels().SetMode(kLevelModeRescue);
  Open();
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
  EXPECT_FLOAT_EQ(scroll.scrollOffset.y, 0.0f);
}

TEST_F(LevelSelectTest, TheButtonsAreMadeOnceAtTheFirstOpeningOrSoonAfterStart) {
  Boot(10, 3);
  EXPECT_FALSE(panel->isInit) << "not before 0.7 s";
  // The panel is never opened here, so the buttons can come only from the delayed creation.
  world->Run(0.8);
  EXPECT_TRUE(panel->isInit);
  EXPECT_EQ(panel->ButtonsHolder->children().size(), 10u);
  Open();
  EXPECT_EQ(panel->ButtonsHolder->children().size(), 10u);
}

TEST_F(LevelSelectTest, OpeningBeforeTheDelayMakesTheButtonsOnlyOnce) {
  Boot(10, 3);
  Open();
  // Runs well past the 0.7 s delay, when a second creation would bring the count to 20.
  world->Run(1.0);
  EXPECT_EQ(panel->ButtonsHolder->children().size(), 10u);
  EXPECT_EQ(panel->listButton.size(), 10u);
}

TEST_F(LevelSelectTest, TheHudsLevelsButtonPausesTheLevelAndAChosenLevelStartsBehindTheHud) {
  Boot(10, 3);
  SetProgress(kLevelModeNormal, 2, LevelManage::kStateOpen);
  PlayingPanel& hud = *PlayingPanel::Instance;
  hud.Active();
  PlayLevel(kLevelModeNormal, 1);
  controller().StartGame();
  world->Run(0.5);
  std::string error;
  ASSERT_TRUE(InterfaceTaps::Tap(scene(), "levels", error)) << error;
  world->Run(0.7);
  EXPECT_TRUE(panel->IsActive());
  EXPECT_FALSE(hud.IsActive());
  EXPECT_FALSE(controller().isPlaying);

  // Drops the sounds and calls of the first tap, so the single click and single music start below
  // belong to the choice of level 2.
  journal.clear();
  ASSERT_TRUE(InterfaceTaps::Tap(scene(), "level 2", error)) << error;
  world->Run(0.7);
  EXPECT_TRUE(Started("Normal", 2));
  EXPECT_EQ(levels().currentLevel, 2);
  EXPECT_FALSE(panel->IsActive());
  EXPECT_TRUE(hud.IsActive());
  EXPECT_EQ(Count("sound.Play_ButtonClick"), 1);
  EXPECT_EQ(Count("sound.Play_GameMusic"), 1);
}

TEST_F(LevelSelectTest, TwoQuickTapsStartOnlyTheFirstLevel) {
  Boot(10, 3);
  SetProgress(kLevelModeNormal, 2, LevelManage::kStateOpen);
  SetProgress(kLevelModeNormal, 3, LevelManage::kStateOpen);
  Open();
  journal.clear();
  Press(2);
  // One frame is too short for the panel to be reopened, so the second press meets a choice
  // already made and must be ignored, though level 3 is open.
  world->Frame();
  Press(3);
  world->Frame();
  EXPECT_TRUE(Started("Normal", 2));
  EXPECT_FALSE(Started("Normal", 3));
  EXPECT_EQ(levels().currentLevel, 2);
  EXPECT_EQ(Count("sound.Play_ButtonClick"), 1);

  // Opened again, it takes a choice again.
  Open();
  Press(3);
  world->Frame();
  EXPECT_TRUE(Started("Normal", 3));
}

TEST_F(LevelSelectTest, ALockedLevelDoesNothingAndPlaysNoSound) {
  Boot(10, 3);
  Open();
  journal.clear();
  // No progress is stored in this test: level 4 counts as locked, while level 1 can be played from
  // the beginning.
  Press(4);
  world->Run(0.7);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // journal.
  EXPECT_TRUE(journal.empty()) << journal.front();
  EXPECT_TRUE(panel->IsActive());
  EXPECT_FALSE(panel->isClicked) << "an open level can still be chosen";
  Press(1);
  world->Frame();
  EXPECT_TRUE(Started("Normal", 1));
}

TEST_F(LevelSelectTest, BackShowsTheHomePanel) {
  Boot(10, 3);
  BasePanel& home = MakePanel<BasePanel>("HomePanel");
  world->Frame();
  // The panel is linked by hand to a plain panel made here, which is enough to see where going
  // back leads.
  panel->homePanel = &home;
  Open();
  journal.clear();
  panel->ButtonBack();
  world->Run(0.7);
  EXPECT_FALSE(panel->IsActive());
  EXPECT_TRUE(home.IsActive());
  EXPECT_FALSE(PlayingPanel::Instance->IsActive());
  EXPECT_EQ(Count("sound.Play_ButtonClick"), 1);
}

TEST_F(LevelSelectTest, TheRescueTabWaitsForTheRescueModeToOpen) {
  // Twenty-five normal levels, so that level 21, opened further down, exists.
  Boot(25, 4);
  Open();
  SelectTypeButton& normalTab = *panel->modeTabs[kLevelModeNormal];
  SelectTypeButton& rescueTab = *panel->modeTabs[kLevelModeRescue];
  // The cover lies on the tab that is not selected.
  EXPECT_FALSE(normalTab.Cover->activeSelf());
  EXPECT_TRUE(rescueTab.Cover->activeSelf());

  // With the rescue mode still closed, the tab brings up the popup and leaves both the mode and
  // the grid as they were.
  panel->ButtonMode(kLevelModeRescue);
  world->Run(0.7);
  EXPECT_TRUE(RequirePopup::Instance->IsActive());
  EXPECT_EQ(levels().currentMode, kLevelModeNormal);
  EXPECT_EQ(ShownButtons(), 25);
  RequirePopup::Instance->ButtonClose();

  // Opening this level is the only change of progress between the two presses, so it alone makes
  // the second one succeed.
  levels().OpenLevel(kLevelModeNormal, 21);
  panel->ButtonMode(kLevelModeRescue);
  // No time runs after the press: mode, grid and covers have to change within the call itself.
  EXPECT_EQ(levels().currentMode, kLevelModeRescue);
  EXPECT_EQ(ShownButtons(), 4);
  EXPECT_TRUE(normalTab.Cover->activeSelf());
  EXPECT_FALSE(rescueTab.Cover->activeSelf());
}

}  // namespace
