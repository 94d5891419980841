/*
 * Runs the game's own level loader on small maps and checks what the resulting level maps do: how
 * they start, how enemies and hostages react to a loss, and how winning or losing reaches the
 * controller. Each test joins layer texts into one level file, launches the game with that loader
 * and plays level 1. From then on results depend on simulated time, which the tests advance by
 * hand.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/RescueLevelmap.h"
#include "objects/Enemy.h"
#include "objects/GameLevelObjects.h"
#include "objects/Hostage.h"
#include "platform/render/SkeletonAnimation.h"

namespace {

// Levels read by the game's own loader, on the recording stand-ins.
class LevelMapTest : public GameFixture {
 public:
  // Writes the one level of the given mode and then launches. The layers are joined by the caller
  // with commas, since the text is pasted into a JSON array.
  void LaunchWith(const std::string& mode, const std::string& objects) {
    world->folder.Write("assets/levels/" + mode + "/Level (1).tmj",
                        R"({"type": "map", "width": 11, "height": 20, "tilewidth": 32, "tileheight": 32,
                            "properties": [{"name": "camSize", "type": "float", "value": 10.0},
                                           {"name": "isWaitEndGameLongTime", "type": "bool", "value": true}],
                            "layers": [)" + objects + "]}");
    GameFixture::Launch({}, LoadGameLevel);
  }
};

const std::string kPlayer = R"({"type": "objectgroup", "name": "Dad_Object", "objects": [
    {"id": 1, "name": "PlayerPosition", "point": true, "x": 64, "y": 600,
     "properties": [{"name": "flipLeft", "type": "bool", "value": true}]}]})";
// "Marker" has no class. It raises the controller's enemy count to 3 but does not become an entry
// in listEnemy, which holds 2.
const std::string kEnemies = R"({"type": "objectgroup", "name": "Dad_Enemy", "objects": [
    {"id": 2, "name": "A", "type": "Enemy", "point": true, "x": 200, "y": 600},
    {"id": 3, "name": "B", "type": "Enemy", "point": true, "x": 260, "y": 600},
    {"id": 4, "name": "Marker", "point": true, "x": 300, "y": 600}]})";
const std::string kHostages = R"({"type": "objectgroup", "name": "Dad_Hostage", "objects": [
    {"id": 5, "name": "Hostage 1", "type": "Hostage", "point": true, "x": 100, "y": 600}]})";

// Counts whole entries that match exactly, so a call recorded with extra text would not be
// included.
long Count(const Journal& journal, const std::string& call) { return std::count(journal.begin(), journal.end(), call); }

}  // namespace

TEST_F(LevelMapTest, ANormalLevelStartsItselfAndItsEnemiesMockOnlyOnce) {
  LaunchWith("Normal", kPlayer + "," + kEnemies);
  PlayLevel(kLevelModeNormal, 1);

  auto& map = *levels().GetCurrentLevelMap()->GetComponent<NormalLevelMap>();
  EXPECT_EQ(controller().maxEnemyCount, 3) << "every direct child of the enemy holder counts";
  EXPECT_TRUE(controller().isPlaying);
  // The value comes from the map's own property isWaitEndGameLongTime.
  EXPECT_TRUE(controller().isWaitEndLevelLongTime);
  EXPECT_EQ(map.listEnemy.size(), 2u);
  EXPECT_LT(map.PlayerPosition->localScale.x, 0) << "flipLeft faces the player left";

  // Lets the start of the level play out, then empties the journal, so that only the two loss
  // notices below are counted. Two enemies laughing at both would give 4.
  world->Run(0.6);
  journal.clear();
  map.LoseHostage();
  map.LoseHostage();
  EXPECT_EQ(Count(journal, "sound.Play_Laugh_Enemy"), 2) << "each enemy mocks once";
  // rfind with position 0 can only match at the start, so this tests for a name beginning with
  // "Win".
  for (Enemy* enemy : map.listEnemy) EXPECT_EQ(enemy->anim->CurrentAnimation().rfind("Win", 0), 0u);
}

TEST_F(LevelMapTest, RescueHostagesDespairAtEveryLossNotice) {
  LaunchWith("Rescue", kPlayer + "," + kEnemies + "," + kHostages);
  PlayLevel(kLevelModeRescue, 1);
  auto& map = *levels().GetCurrentLevelMap()->GetComponent<RescueLevelmap>();
  ASSERT_EQ(map.listHostage.size(), 1u);
  Hostage& hostage = *map.listHostage[0];
  world->Frame();
  map.LoseHostage();
  EXPECT_EQ(hostage.anim->CurrentAnimation().rfind("Lose", 0), 0u);
  // Puts the hostage back to idle; otherwise the animation left by the first call would satisfy
  // the last check.
  hostage.anim->SetAnimation(0, "Idle", true);
  map.LoseHostage();
  EXPECT_EQ(hostage.anim->CurrentAnimation().rfind("Lose", 0), 0u) << "again on the second call";
}

TEST_F(LevelMapTest, BothMapsFinishAndLoseThroughTheInterfaceAfterTheirPauses) {
  struct Case {
    const char* mode;
    int levelMode;
    bool finish;  // else lose
    // Seconds of simulated time between the call and the result.
    double pause;
  };
  for (const Case& c : {Case{"Normal", kLevelModeNormal, true, 1.8}, Case{"Normal", kLevelModeNormal, false, 1.0},
                        Case{"Rescue", kLevelModeRescue, true, 1.8}, Case{"Rescue", kLevelModeRescue, false, 1.0}}) {
    SCOPED_TRACE(std::string(c.mode) + (c.finish ? " finish" : " lose"));
    LaunchWith(c.mode, kPlayer + "," + kEnemies + (c.levelMode == kLevelModeRescue ? "," + kHostages : ""));
    PlayLevel(c.levelMode, 1);
    world->Run(0.2);
    // Taken as the base type, so the same two calls reach the normal and the rescue map.
    LevelMap& map = *levels().lvMap;
    c.finish ? map.OnFinishLevel() : map.OnLoseLevel();
    EXPECT_FALSE(controller().isPlaying) << "the level stops at once";
    // The result is checked on both sides of the pause: for 1.8 seconds, nothing may have been
    // called at 1.75, and the result must be there at 1.85.
    world->Run(c.pause - 0.05);
    EXPECT_FALSE(controller().isCalledWin || controller().isCalledLose);
    world->Run(0.1);
    // Both flags are compared, so a finish that also counted as a loss would fail.
    EXPECT_EQ(controller().isCalledWin, c.finish);
    EXPECT_EQ(controller().isCalledLose, !c.finish);
    // Ends this game so that the next case can write its level and launch afresh.
    Restart();
  }
}
