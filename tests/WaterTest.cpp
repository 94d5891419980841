#include <algorithm>

#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "SimulatedPlay.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "water/Hydrel_ObjectManager.h"
#include "water/Hydrel_Spawner.h"
#include "water/MetaballParticleClass.h"

namespace {

using namespace LevelFixture;

constexpr int kDrops = 12;

// A floor whose top is at y = -8, the player on its left, an enemy at `enemyX` and, above
// x = 3, a spout of `kDrops` small particles with `spoutProperties`; `objects` go with them.
std::string WaterLevel(std::vector<std::string> spoutProperties, float enemyX = 3,
                       std::vector<std::string> objects = {}) {
  // The fixture's own values, unless given.
  for (const std::string& property :
       {Int("water_Count", kDrops), Float("delayBetweenParticles", 0.03f), Float("size", 0.2f)}) {
    const std::string name = property.substr(0, property.find(','));
    if (std::none_of(spoutProperties.begin(), spoutProperties.end(),
                     [&](const std::string& given) { return given.starts_with(name + ","); }))
      spoutProperties.push_back(property);
  }
  std::string properties = "[";
  for (const std::string& property : spoutProperties) properties += (properties.size() > 1 ? "," : "") + property;
  properties += "]";
  objects.push_back(Point(2, "PlayerPosition", "", {-4, -8}));
  return Map({{"Dad_Destruction2D", {Box(1, "Floor", "Ground", {0, -9}, {11, 2})}},
              {"Dad_Object", objects},
              {"Dad_Enemy", {Point(3, "Enemy", "Enemy", {enemyX, -8})}},
              {"Dad_Water", {Point(4, "Spout", "Hydrel_Spawner", {3, -5}, 0, properties)}}});
}

class WaterTest : public ::testing::Test, public SimulatedPlay {
 public:
  SimulationReport Pour(const std::string& file, const std::string& level, double seconds = 2.0) {
    world.folder.Write(file, level);
    return Play(file, "wait " + std::to_string(seconds) + "\n", seconds);
  }

  static std::vector<std::string> Kills(const SimulationReport& report) {
    std::vector<std::string> kills;
    for (const auto& event : report.events)
      if (event["type"] == "kill") kills.push_back(event["name"].get<std::string>() + " by " + event["killer"].get<std::string>());
    return kills;
  }

  Hydrel_Spawner& Spout() {
    GameObject* spout = world.engine->scene().Find("Spout");
    EXPECT_NE(spout, nullptr);
    return *spout->GetComponent<Hydrel_Spawner>();
  }
};

TEST_F(WaterTest, ToxicWaterKillsTheEnemyItPoursOnAndPlainWaterDoesNot) {
  const struct {
    bool toxic;
    std::vector<std::string> kills;
  } cases[] = {{true, {"Enemy by Water_Toxic"}}, {false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toxic ? "toxic" : "plain");
    const SimulationReport report = Pour(c.toxic ? "toxic.tmj" : "plain.tmj", WaterLevel({Bool("isToxic", c.toxic)}));
    EXPECT_EQ(Kills(report), c.kills) << report.ToJson().dump();
  }
}

TEST_F(WaterTest, AParticleThatPouredToxicWaterPoursHarmlessPlainWaterWhenLentAgain) {
  // A few toxic particles, far from the first level's enemy: a win would end that game's play.
  const SimulationReport toxic = Pour("toxic.tmj", WaterLevel({Bool("isToxic", true), Int("water_Count", 4)}, -1));
  EXPECT_EQ(Kills(toxic), std::vector<std::string>{}) << toxic.ToJson().dump();
  for (const MetaballParticleClass* drop : Spout().waterDropsClasses)
    ASSERT_EQ(ToString(drop->gameObject().tag), "Water_Toxic");
  const SimulationReport plain = Pour("plain.tmj", WaterLevel({Bool("isToxic", false)}));
  EXPECT_EQ(Kills(plain), std::vector<std::string>{}) << plain.ToJson().dump();

  // The toxic level's particles served the plain one too.
  ASSERT_NE(Hydrel_ObjectManager::instance, nullptr);
  ASSERT_EQ(Hydrel_ObjectManager::instance->waters.size(), 1u);
  EXPECT_EQ(Hydrel_ObjectManager::instance->waters[0].size(), static_cast<size_t>(kDrops));
  for (const MetaballParticleClass* drop : Spout().waterDropsClasses) EXPECT_EQ(ToString(drop->gameObject().tag), "Water");
}

TEST_F(WaterTest, ParticlesALaserRemovesAreEmittedAgainOnlyWithLoop) {
  // The beam, right of the player and the enemy, crosses the stream below the spout and takes
  // every toxic particle.
  for (const bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "Loop" : "no Loop");
    Pour(loop ? "loop.tmj" : "once.tmj",
         WaterLevel({Bool("isToxic", true), Bool("Loop", loop)}, -1, {Point(10, "Beam", "Laser", {1, -6.5f})}));
    const Hydrel_Spawner& spout = Spout();
    if (loop)
      EXPECT_GT(spout.water_Spawned_Count, 2 * kDrops);
    else
      EXPECT_EQ(spout.water_Spawned_Count, kDrops);
    EXPECT_EQ(spout.isSpawning, loop);
    EXPECT_EQ(Hydrel_ObjectManager::instance->waters[0].size(), static_cast<size_t>(kDrops)) << "no new particles";
  }
}

TEST_F(WaterTest, ToxicWaterPressesAFloorButtonAndPlainWaterDoesNot) {
  for (const bool toxic : {true, false}) {
    SCOPED_TRACE(toxic ? "toxic" : "plain");
    const SimulationReport report =
        Pour(toxic ? "toxic.tmj" : "plain.tmj",
             WaterLevel({Bool("isToxic", toxic)}, -1, {Point(10, "Button", "ButtonDoor", {3, -8})}));
    std::vector<std::string> presses;
    for (const auto& event : report.events)
      if (event["type"] == "buttonPress") presses.push_back(event["by"]);
    EXPECT_EQ(presses, toxic ? std::vector<std::string>{"Water_Toxic"} : std::vector<std::string>{})
        << report.ToJson().dump();
  }
}

TEST_F(WaterTest, TheActiveDropsCarryTheSpawnersColoursAndPosition) {
  Pour("colours.tmj", WaterLevel({Colour("fillColor", "#80ff0000"), Colour("StrokeColor", "#00ff00")}, -1), 0.5);
  std::vector<LiquidDrop> drops;
  Hydrel_ObjectManager::instance->AppendActiveDrops(drops);
  ASSERT_FALSE(drops.empty());
  for (const LiquidDrop& drop : drops) {
    EXPECT_EQ(drop.fill, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(drop.stroke, (Color{0, 1, 0, 1}));
    EXPECT_NEAR(drop.radius, 0.2f * 1.5f * MetaballParticleClass::kLiquidReach, 1e-5f) << "the body's radius, widened";
    EXPECT_GT(drop.position.y, -8.0f) << "above the floor";
  }
}

TEST(WaterPlayTest, ALevelWithWaterPlaysTheSameTwice) {
  // One game at a time: the scene-wide managers are single.
  const auto play = [] {
    SimulatedPlay game;
    game.world.folder.Write("twice.tmj", WaterLevel({Bool("isToxic", true)}, 2.6f));
    nlohmann::json report = game.Play("twice.tmj", "wait 2\n", 2).ToJson();
    report.erase("level");  // the temporary folder's path
    return report.dump();
  };
  const std::string first = play();
  EXPECT_NE(first.find("Water_Toxic"), std::string::npos) << "the water reaches the enemy: " << first;
  EXPECT_EQ(play(), first);
}

TEST_F(WaterTest, ALevelPlayedRightAfterAWinIsPlayedThrough) {
  // The first play stops just before its win display opens, which the second must not see.
  const SimulationReport first = Pour("first.tmj", WaterLevel({Bool("isToxic", true)}));
  ASSERT_EQ(Kills(first), std::vector<std::string>{"Enemy by Water_Toxic"}) << first.ToJson().dump();
  const SimulationReport second = Pour("second.tmj", WaterLevel({Bool("isToxic", true)}), 1.0);
  EXPECT_EQ(Kills(second), std::vector<std::string>{"Enemy by Water_Toxic"}) << second.ToJson().dump();
  EXPECT_EQ(second.enemiesLeft, 0);
}

TEST_F(WaterTest, ASpawnerWithUnusableValuesIsReported) {
  const struct {
    std::string property;
    std::string expected;
  } cases[] = {
      {Colour("fillColor", "blue"), "\"fillColor\" should be a colour"},
      {Colour("StrokeColor", "#12345"), "\"StrokeColor\" should be a colour"},
      {Int("water_Count", -1), "water_Count must lie between 0 and"},
      {Float("size", 0), "size must lie above 0"},
      {Float("delayBetweenParticles", -0.1f), "delayBetweenParticles must not be negative"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.property);
    const auto file = world.folder.Write("broken.tmj", WaterLevel({c.property}));
    std::string error;
    EXPECT_EQ(LoadGameLevel(file, error), nullptr);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(WaterTest, TheGlowPulsesBetweenHalfAndFullOverTenSeconds) {
  Hydrel_ObjectManager& manager = *Hydrel_ObjectManager::instance;
  manager.Init();
  float low = 1, high = 0;
  for (int step = 1; step <= 1500; ++step) {
    manager.PulseGlow(0.01f);
    low = std::min(low, manager.glow_Percent);
    high = std::max(high, manager.glow_Percent);
    if (step == 500) {
      EXPECT_NEAR(manager.glow_Percent, 0.5f, 2e-3f) << "half way after 5 s";
    }
    if (step == 1000) {
      EXPECT_NEAR(manager.glow_Percent, 1.0f, 2e-3f) << "back to full after 10 s";
    }
  }
  EXPECT_EQ(low, 0.5f);
  EXPECT_EQ(high, 1.0f);
}

}  // namespace
