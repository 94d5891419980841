/*
 * Drives the level manager through the game fixture: its stored progress, the opening of levels
 * and modes, loading, and the choice of the next or a random level. Level files are added before
 * Launch, which builds the catalogue from them. SetLevel only selects a level, whereas SetUp and
 * the Play and Load calls create the map on the next frame, so those tests advance a frame before
 * looking at it. Progress is read back through Prefs, and random draws come from a script so that
 * each choice is known.
 */
#include <deque>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/Prefs.h"
#include "services/MasterControl.h"

namespace {

// Draws from a script; `Between` clamps each scripted value into the asked range and records it.
class ScriptedRandom : public Random {
 public:
  // Values are used up from the front, one for each draw. Once the script is empty a draw gives
  // the low end of its range, which keeps unscripted tests predictable.
  std::deque<int> script;
  // Keeps growing with every draw, including those made during launch, so tests clear it before
  // they count.
  std::vector<std::pair<int, int>> ranges;
  int Between(int low, int high) override {
    ranges.emplace_back(low, high);
    int value = script.empty() ? low : script.front();
    if (!script.empty()) script.pop_front();
    return std::clamp(value, low, high);
  }
  float Value() override { return 0.5f; }
};

// Hands the fixture a factory for the scripted generator, so that the engine draws from it from
// the start.
class LevelManageTest : public GameFixture {
 public:
  LevelManageTest() : GameFixture([] { return std::make_unique<ScriptedRandom>(); }) {}
  // The cast is unchecked and relies on the factory above having made the engine's generator.
  ScriptedRandom& random() { return static_cast<ScriptedRandom&>(world->engine->random()); }
};

TEST_F(LevelManageTest, FirstRunWritesTheCatalogueKeys) {
  AddLevels("Normal", 60);
  AddLevels("Rescue", 40);
  Launch();
  EXPECT_EQ(levels().numberOfLevels[kLevelModeNormal], 60);
  EXPECT_EQ(levels().numberOfLevels[kLevelModeRescue], 40);
  for (int mode = 0; mode < 2; ++mode) {
    const int count = mode == 0 ? 60 : 40;
    for (int n = 1; n <= count; ++n) {
      // Every level needs a stored key, even a closed one. The fallback of -1 in the next check is
      // no valid state, so a missing key cannot pass for a closed level's 0.
      ASSERT_TRUE(Prefs::HasKey(LevelManage::StateKey(mode, n))) << mode << " " << n;
      EXPECT_EQ(Prefs::GetInt(LevelManage::StateKey(mode, n), -1), n == 1 ? 1 : 0) << mode << " " << n;
    }
    // The first run stops at the end of the catalogue; the key after it appears only when the last
    // level is passed.
    EXPECT_FALSE(Prefs::HasKey(LevelManage::StateKey(mode, count + 1)));
    EXPECT_EQ(Prefs::GetInt(LevelManage::LastPlayKey(mode), -1), 1);
    EXPECT_EQ(Prefs::GetInt(LevelManage::FirstCompleteKey(mode), -1), 1);
  }
  // These texts are the names under which progress is stored. If the format changed, values saved
  // under the old names would no longer be found.
  EXPECT_EQ(LevelManage::StateKey(0, 7), "M_0_L_7");
  EXPECT_EQ(LevelManage::StarKey(0, 7), "M_0_L_S7");
  EXPECT_EQ(LevelManage::LastPlayKey(1), "LASTPLAY_1");
  EXPECT_EQ(LevelManage::FirstCompleteKey(1), "FIRST_COMPLETE1");
  EXPECT_TRUE(levels().IsFirstTimeCompleteAll);
  EXPECT_FALSE(levels().IsCompleteAllLevel);

  // A later launch keeps the progress.
  Prefs::SetInt(LevelManage::StateKey(0, 2), 2);
  // The old game goes before the new one starts, while Prefs keeps its values. If the launch wrote
  // its first-run defaults again, level 2 would fall back from 2 to 0.
  game.reset();
  Launch();
  EXPECT_EQ(Prefs::GetInt(LevelManage::StateKey(0, 2)), 2);
}

TEST_F(LevelManageTest, PassingLevelsOpensTheNextAndKeepsTheBestStars) {
  AddLevels("Normal", 30);
  AddLevels("Rescue", 5);
  Launch();
  levels().SetLevel(20);
  EXPECT_FALSE(levels().IsModeOpenned(kLevelModeRescue));
  levels().PassCurrentLevel(2);
  EXPECT_TRUE(levels().IsLevelPassed(0, 20));
  EXPECT_TRUE(levels().IsLevelOpened(0, 21));
  EXPECT_TRUE(levels().IsModeOpenned(kLevelModeRescue));
  EXPECT_FALSE(levels().IsModeOpenned(2));
  // Levels 2 to 19 were not passed in this test, yet the answer is 21, so the search does not stop
  // at the first closed level.
  EXPECT_EQ(levels().GetMaxLevelCanPlay(0), 21);

  levels().PassCurrentLevel(1);
  EXPECT_EQ(levels().GetStarCount(0, 20), 2) << "fewer stars keep the best";
  levels().PassCurrentLevel(3);
  EXPECT_EQ(levels().GetStarCount(0, 20), 3);
  // Written past the manager, straight into the store, to show that the clamp to 3 is applied on
  // reading.
  Prefs::SetInt(LevelManage::StarKey(0, 20), 9);
  EXPECT_EQ(levels().GetStarCount(0, 20), 3) << "stored stars read clamped";

  levels().SetLevel(31);
  levels().PassCurrentLevel(3);
  EXPECT_FALSE(Prefs::HasKey(LevelManage::StateKey(0, 31))) << "a level beyond the catalogue is ignored";
}

TEST_F(LevelManageTest, PassingTheLastLevelCompletesTheMode) {
  AddLevels("Normal", 3);
  Launch();
  for (int n = 1; n <= 3; ++n) {
    levels().SetLevel(n);
    levels().PassCurrentLevel(3);
  }
  EXPECT_EQ(Prefs::GetInt(LevelManage::StateKey(0, 4)), 1) << "the level after the last is written";
  EXPECT_TRUE(levels().IsCompleteAllLevel);
  // No Rescue levels were added, and a mode without levels must not count as complete.
  levels().SetMode(kLevelModeRescue);
  EXPECT_FALSE(levels().IsCompleteAllLevel);
  levels().SetMode(kLevelModeNormal);
  EXPECT_TRUE(levels().IsCompleteAllLevel) << "recomputed from the stored states";
  // The mode is set again afterwards so that the flag is read anew; the mark has to survive that.
  levels().MarkCompleteAllFirst();
  levels().SetMode(kLevelModeNormal);
  EXPECT_FALSE(levels().IsFirstTimeCompleteAll);
}

TEST_F(LevelManageTest, SetUpLoadsTheTemplateUnderTheManagerAndStartsIt) {
  AddLevels("Normal", 3);
  AddLevels("Rescue", 2);
  Launch();
  // Stored before the set-up, which must pick up the earlier stars and the passed state (2) as
  // they were before this play.
  Prefs::SetInt(LevelManage::StarKey(1, 2), 2);
  Prefs::SetInt(LevelManage::StateKey(1, 2), 2);
  levels().SetUp(kLevelModeRescue, 2);
  levels().SetUp(kLevelModeNormal, 3);  // ignored: the first set-up is still loading
  EXPECT_TRUE(levels().isLoading);
  EXPECT_EQ(levels().GetCurrentLevelMap(), nullptr) << "created on the next frame";
  // Water and background are handled within SetUp itself, before the map exists. The journal also
  // shows no trace of the ignored second call.
  EXPECT_EQ(journal, (Journal{"water.Clear", "background 2"}));
  world->Frame();

  ASSERT_NE(levels().GetCurrentLevelMap(), nullptr);
  GameObject& level = *levels().GetCurrentLevelMap();
  EXPECT_EQ(level.name, "Rescue 2");
  EXPECT_EQ(level.parent(), &levels().gameObject());
  // The level is started before the HUD text is updated, and both happen in the frame that creates
  // the map.
  EXPECT_EQ(journal, (Journal{"water.Clear", "background 2", "level.OnStartLevel Rescue 2", "hud.UpdateLevelText"}));
  EXPECT_FALSE(levels().isLoading);
  EXPECT_EQ(levels().currentMode, kLevelModeRescue);
  EXPECT_EQ(levels().currentLevel, 2);
  EXPECT_TRUE(levels().isLastLevelPassedBeforePlay);
  EXPECT_EQ(levels().lastStarLevel, 2);
  EXPECT_EQ(levels().GetLastPlayLevel(kLevelModeRescue), (std::pair<int, int>{0, 2}));
  EXPECT_EQ(MasterControl::Instance->countGame, 1);

  // The old level is gone before the new one is created.
  levels().PlayNextLevel();
  EXPECT_TRUE(level.isDestroyed());
  world->Frame();
  EXPECT_EQ(levels().GetCurrentLevelMap()->name, "Rescue 1") << "after the last level a random one of the mode";
  // Rescue has two levels, so the range is 1 to 2. The script is empty, so the draw gives the low
  // end and level 1 is loaded.
  EXPECT_EQ(random().ranges.back(), (std::pair<int, int>{1, 2}));
  EXPECT_EQ(levels().gameObject().children().size(), 1u);
}

TEST_F(LevelManageTest, AFailedSetUpReportsTheLevelAndKeepsProgress) {
  AddLevels("Normal", 3);
  world->folder.Write("assets/levels/Normal/Level (2).tmj", "broken");
  world->folder.Write("assets/levels/Normal/Level (3).tmj", "no map");
  Launch();
  // A level that works is played first, so that the failures have a last-played level to preserve
  // and a current map to clear.
  PlayLevel(kLevelModeNormal, 1);

  for (int n : {2, 3}) {
    SCOPED_TRACE(n);
    // Were isLoading left set by the failure of level 2, this call for level 3 would be ignored
    // and the error would still name level 2.
    levels().SetUp(kLevelModeNormal, n);
    world->Frame();
    EXPECT_FALSE(levels().isLoading) << "a failed set-up must not block later ones";
    EXPECT_EQ(levels().GetCurrentLevelMap(), nullptr);
    EXPECT_NE(levels().lastSetUpError.find("Normal/Level (" + std::to_string(n) + ")"), std::string::npos)
        << levels().lastSetUpError;
    EXPECT_EQ(Prefs::GetInt(LevelManage::LastPlayKey(0)), 1) << "progress stays as it was";
  }
  EXPECT_TRUE(levels().gameObject().children().empty()) << "a copy without a level map is removed";
  // The error still describes level 3, the last one to fail.
  EXPECT_NE(levels().lastSetUpError.find("no level map"), std::string::npos);
  levels().SetUp(kLevelModeNormal, 1);
  world->Frame();
  EXPECT_NE(levels().GetCurrentLevelMap(), nullptr);
}

TEST_F(LevelManageTest, RandomLevelsAvoidTheCurrentOne) {
  AddLevels("Normal", 60);
  Launch();
  random().ranges.clear();  // the draws of other managers at start
  levels().SetLevel(30);
  random().ranges.clear();  // the launch drew the progress track's first prize
  // The first two draws hit the current level 30 and are thrown away; the third gives 42. That
  // makes three recorded draws from the same range, 18 to 60.
  random().script = {30, 30, 42};
  levels().LoadRandomLevel();
  EXPECT_TRUE(levels().isRandom);
  EXPECT_EQ(random().ranges, (std::vector<std::pair<int, int>>(3, {18, 60})));
  world->Frame();
  EXPECT_EQ(levels().currentLevel, 42);

  struct Case {
    int current;
    int expected;
  };
  // Level 60 is the last, so its neighbour can only be 59; level 25 moves up to 26.
  for (const Case c : {Case{60, 59}, Case{25, 26}}) {
    levels().SetLevel(c.current);
    random().ranges.clear();
    // Five copies of the current level make every permitted draw a miss, which forces the fallback
    // to a neighbour.
    random().script = std::deque<int>(5, c.current);
    levels().LoadRandomLevel();
    world->Frame();
    EXPECT_EQ(random().ranges.size(), 5u) << "at most five draws";
    EXPECT_EQ(levels().currentLevel, c.expected) << "the neighbour after five draws of level " << c.current;
  }
}

TEST_F(LevelManageTest, SkipAndPreviousMoveThroughTheCatalogue) {
  AddLevels("Normal", 4);
  Launch();
  levels().SetLevel(2);
  levels().SkipCurrentLevel();
  EXPECT_EQ(levels().currentLevel, 3);
  EXPECT_TRUE(levels().IsLevelOpened(0, 3));
  EXPECT_EQ(levels().GetCurrentLevelMap(), nullptr) << "skipping does not load";

  levels().SetLevel(4);
  // Level 4 is the last, so skipping it has no next level to open and draws one instead; the
  // script makes that level 2.
  random().script = {2};
  levels().SkipCurrentLevel();
  EXPECT_EQ(levels().currentLevel, 2);

  levels().SetLevel(1);
  // Going back does load a map, unlike skipping. From level 1 it loads level 1 again.
  levels().LoadPreviousLevel();
  world->Frame();
  EXPECT_EQ(levels().currentLevel, 1) << "never below level 1";
  EXPECT_EQ(levels().GetCurrentLevelMap()->name, "Normal 1");
}

}  // namespace
