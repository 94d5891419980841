// Drill pickups, kill items and level keys in small level files played headless.

#include <algorithm>

#include <gtest/gtest.h>

#include "FixtureLevel.h"
#include "RecordingAudio.h"
#include "SimulatedPlay.h"
#include "audio/SoundManage.h"
#include "core/LevelManage.h"
#include "platform/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

using namespace fixture;

// One command per line: once the player is ready, the finger goes down at angle 0, straight right,
// and lifts 0.1 later.
constexpr const char* kShootRight = "wait-ready\npress 0\nwait 0.1\nrelease\n";

// The sound manager of a play, recording the clips it plays.
class HeardPlay : public SimulatedPlay {
 public:
  // Created in the constructor body, because bank and device are members and exist only once the
  // body starts.
  HeardPlay() { sound = &world.engine->scene().CreateObject("SoundManage").AddComponent<SoundManage>(bank, device); }
  // The sound manager goes before the bank and device it plays from.
  ~HeardPlay() {
    // Members die before the base class part that holds the world, so leaving the manager to the
    // scene's own teardown would let it outlive bank and device. The flush completes the removal
    // here.
    world.engine->scene().Destroy(sound->gameObject());
    world.engine->scene().FlushDestroyed();
  }
  int Heard(const std::string& clip) const {
    const std::vector<std::string> played = Recorded(sound->sound_audioSource).OneShotNames();
    return static_cast<int>(std::count(played.begin(), played.end(), clip));
  }

  // Owns the recipes and the recording device; sound only points to a component that belongs to
  // the scene.
  SoundBank bank{TinyRecipes()};
  RecordingDevice device;
  SoundManage* sound = nullptr;
};

// The player fires right along the floor through `pickups` at a wall of ground with the enemy
// behind it.
std::string BehindAWall(const std::vector<std::string>& pickups) {
  // Y grows downwards and the floor's top is at 512. The wall covers x 200 to 240 and y 300 to
  // 512, so it stands on the floor between the player at 64 and the enemy at 300. Ids 1, 2, 3 and
  // 9 are taken here; the tests give their pickup 4.
  std::vector<std::string> objects{Point(3, "PlayerPosition", "", 64, 512)};
  objects.insert(objects.end(), pickups.begin(), pickups.end());
  return Level({Box(1, "floor", "Ground", 0, 512, 352, 128), Box(2, "wall", "Ground", 200, 300, 40, 212)}, objects,
               {Point(9, "Enemy", "Enemy", 300, 512)});
}

TEST(PickupTest, ADrillPickupLetsTheRocketBoreThroughGroundItWouldExplodeOn) {
  HeardPlay play;
  play.world.folder.Write("drill.tmj", BehindAWall({Point(4, "Drill", "Item", 130, 492)}));
  // The control level differs only in lacking the pickup, so the different outcome comes from the
  // drill.
  play.world.folder.Write("plain.tmj", BehindAWall({}));

  const SimulationReport drilled = play.Play("drill.tmj", kShootRight, 2.0);
  ASSERT_FALSE(drilled.events.empty());
  // The pickup at x 130 comes before the wall at 200, so its event has to be the first.
  EXPECT_EQ(drilled.events[0]["type"], "pickup");
  EXPECT_EQ(drilled.events[0]["name"], "Drill");
  EXPECT_EQ(drilled.events[0]["kind"], "drill");
  EXPECT_EQ(drilled.outcome, "win") << drilled.ToJson().dump();
  EXPECT_EQ(play.Heard("medicineEatClip"), 1);

  const SimulationReport plain = play.Play("plain.tmj", kShootRight, 2.0);
  EXPECT_EQ(SimulatedPlay::Types(plain), (std::vector<std::string>{"explosion", "shotFailed"})) << "stopped by the wall";
}

TEST(PickupTest, AKillItemKillsWhoTouchesItAndADrillPickupDoesNot) {
  struct Case {
    const char* tag;
    bool kills;
  };
  for (const Case& item : {Case{"KillCharacter", true}, Case{"Item_Drill", false}}) {
    SCOPED_TRACE(item.tag);
    // A new play for each tag keeps one case's state out of the other.
    SimulatedPlay play;
    // The enemy stands on the floor against the item's side.
    play.world.folder.Write(
        "item.tmj",
        Level({Box(1, "floor", "Ground", 0, 512, 352, 128)},
              {Point(3, "PlayerPosition", "", 32, 512), Box(4, "Item", "Item", 250, 480, 32, 32, {String("tag", item.tag)})},
              {Point(5, "Enemy", "Enemy", 288, 512)}));
    // The script fires nothing, so a kill can only come from touching the item, whose right edge
    // is at 250 + 32 = 282, beside the enemy at 288.
    const SimulationReport report = play.Play("item.tmj", "wait 0.5\n", 0.5);
    if (item.kills) {
      ASSERT_FALSE(report.events.empty());
      EXPECT_EQ(report.events[0]["type"], "kill");
      EXPECT_EQ(report.events[0]["killer"], "KillCharacter");
      EXPECT_TRUE(play.world.engine->scene().Find("Item")->activeSelf()) << "a kill item stays";
    } else {
      EXPECT_EQ(report.enemiesLeft, 1) << report.ToJson().dump();
    }
  }
}

TEST(PickupTest, ACollectedKeyIsAbsentInTheNextPlayAndIndependentBetweenModes) {
  HeardPlay play;
  // The same level in both modes: the key lies in the rocket's path to the enemy.
  const std::string level = BehindAWall({Point(4, "Key", "KeyObj", 130, 492)});
  play.world.folder.Write("Normal/keys.tmj", level);
  play.world.folder.Write("Rescue/keys.tmj", level);
  const auto pickups = [](const SimulationReport& report) {
    int count = 0;
    // Each match adds 1; kind is read only from pickup events.
    for (const auto& event : report.events) count += event["type"] == "pickup" && event["kind"] == "key";
    return count;
  };

  EXPECT_EQ(pickups(play.Play("Normal/keys.tmj", kShootRight, 1.0)), 1);
  EXPECT_EQ(Prefs::GetInt("KEY_mode0_keys", 0), 1);
  // HasKey tells a missing entry from a stored 0, which GetInt with default 0 would not.
  EXPECT_FALSE(Prefs::HasKey("KEY_mode1_keys"));
  EXPECT_EQ(play.Heard("collectClip"), 1);

  EXPECT_EQ(pickups(play.Play("Normal/keys.tmj", kShootRight, 1.0)), 0);
  // Looked up before the Rescue play, while the current map is still the Normal one.
  const GameObject* key = LevelManage::Instance->currentLevelMap->FindChild("Dad_Object")->FindChild("Key");
  ASSERT_TRUE(key);
  EXPECT_FALSE(key->activeSelf()) << "taken in an earlier play";

  EXPECT_EQ(pickups(play.Play("Rescue/keys.tmj", kShootRight, 1.0)), 1) << "the other mode's key is its own";
  EXPECT_EQ(Prefs::GetInt("KEY_mode1_keys", 0), 1);
}

}  // namespace
