#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Game.h"
#include "core/GameLinks.h"
#include "core/InputScript.h"
#include "core/LevelSimulator.h"
#include "core/ToolEngine.h"
#include "objects/GameLevelObjects.h"
#include "player/BulletController.h"

namespace {

// Which way the rocket was flying at each kill it made; everything else goes on to the simulator.
class KillSides final : public PlayEventsLink {
 public:
  explicit KillSides(PlayEventsLink& next) : next_(next) {}

  // Enemy name and whether the rocket came from its left (flying right).
  std::set<std::pair<std::string, bool>> kills;

  void OnKilled(const std::string& name, ObjectTag killerTag) override {
    if (killerTag == ObjectTag::Bullet && name != "Player" && BulletController::Instance)
      kills.insert({name, BulletController::Instance->moveDir.x > 0});
    next_.OnKilled(name, killerTag);
  }
  void OnExplosion(Vector2 point, ObjectTag by) override { next_.OnExplosion(point, by); }
  void OnShotFailed() override { next_.OnShotFailed(); }
  void OnButtonPressed(const std::string& name, ObjectTag by) override { next_.OnButtonPressed(name, by); }
  void OnDoorMoved(const std::string& name, bool opening) override { next_.OnDoorMoved(name, opening); }
  void OnRopeCut(const std::string& rope, int segment) override { next_.OnRopeCut(rope, segment); }
  void OnWin() override { next_.OnWin(); }
  void OnLose() override { next_.OnLose(); }
  void OnTeleport(const std::string& body, const std::string& from, const std::string& to) override {
    next_.OnTeleport(body, from, to);
  }
  void OnPickup(const std::string& name, const std::string& kind) override { next_.OnPickup(name, kind); }

 private:
  PlayEventsLink& next_;
};

struct Played {
  SimulationReport report;
  std::set<std::pair<std::string, bool>> kills;
};

// One headless play of a shipped level, as the sim command runs it.
Played Play(int level, const std::string& scriptText, double maxSeconds) {
  Engine engine(ToolEngine(1));
  GameOptions options;
  options.levelLoader = LoadGameLevel;
  Game game(engine, std::move(options));
  LevelSimulator simulator(engine);
  KillSides sides(simulator);
  GameLinks::Get().events = &sides;
  game.Boot();

  std::istringstream in(scriptText);
  std::string error;
  const auto script = ParseInputScript(in, error);
  Played played;
  EXPECT_TRUE(script) << error;
  if (script) {
    EXPECT_TRUE(simulator.Run("normal:" + std::to_string(level), *script, maxSeconds, played.report, error)) << error;
  }
  GameLinks::Get().events = &simulator;
  played.kills = sides.kills;
  return played;
}

struct Leg {
  int angle;       // degrees, 0 right, 90 up
  double seconds;  // how long the finger holds it
};

// One shot: the finger pressed toward each leg's angle in turn, then lifted.
std::string Shot(const std::vector<Leg>& legs) {
  std::ostringstream out;
  out << "wait-ready\nwait 0.1\n";
  for (const Leg& leg : legs) out << "press " << leg.angle << "\nwait " << leg.seconds << "\n";
  out << "release\n";
  return out.str();
}

// Straight and bent shots, shots that climb and turn to come down on an enemy from beyond it,
// and two aimed shots for the sides that the sweep reaches only by a narrow path.
std::vector<std::string> Shots() {
  std::vector<std::string> shots;
  for (int launch = -60; launch <= 240; launch += 30)
    for (double turnAfter : {0.2, 0.45})
      for (int turn = -160; turn < 180; turn += 40) shots.push_back(Shot({{launch, turnAfter}, {turn, 1.2}}));
  for (int launch : {0, 60, 80, 120, 180})
    for (double climb : {0.2, 0.35, 0.5})
      for (int turn : {0, 90, 180})
        for (double turnFor : {0.2, 0.4})
          for (int dive = -150; dive < 0; dive += 30) shots.push_back(Shot({{launch, climb}, {turn, turnFor}, {dive, 1.2}}));
  // Level on, then up and across before the dive: into a walled room through a hole and round.
  for (double climb : {0.25, 0.45})
    for (int turn : {0, 90, 180})
      for (double turnFor : {0.1, 0.3})
        for (int across : {0, 180})
          for (int dive = -150; dive < 0; dive += 30)
            shots.push_back(Shot({{0, climb}, {turn, turnFor}, {across, 0.15}, {dive, 1.2}}));
  shots.push_back(Shot({{80, 0.4}, {0, 0.2}, {-120, 1.2}}));  // level 6: under the shelf, back from the right
  shots.push_back(Shot({{90, 0.7}, {0, 0.4}, {-135, 1.2}}));  // level 8: onto the lookout from the right
  return shots;
}

struct SweptLevel {
  int number;
  std::vector<std::string> enemies;  // those the swept shot is aimed at
  std::string prelude;               // shots fired before it
};

void PrintTo(const SweptLevel& level, std::ostream* out) { *out << "normal level " << level.number; }

// A shot straight ahead first: it opens level 3's wall, or kills level 8's ground enemy.
const std::string kStraightAhead = "wait-ready\npress 0\nwait 0.2\nrelease\n";
const std::string kLookoutFirst = "wait-ready\npress 85\nwait 0.5\npress 0\nwait 0.8\nrelease\n";

class LevelSweep : public ::testing::TestWithParam<SweptLevel> {};

// Every shot of the sweep, fired on every shipped normal level: whatever it hits and from which
// side, a corpse or anything the blast throws never kills the player, so a win stays a win.
TEST_P(LevelSweep, HitsFromEitherSideOfEveryEnemyNeverTurnAWinIntoALoss) {
  const SweptLevel& level = GetParam();
  std::set<std::pair<std::string, bool>> sides;
  for (const std::string& shot : Shots()) {
    const std::string script = level.prelude + shot;
    SCOPED_TRACE("normal level " + std::to_string(level.number) + ":\n" + script);
    const Played played = Play(level.number, script, 6.0);
    const SimulationReport& report = played.report;
    bool won = false;
    for (const auto& event : report.events) {
      if (event["type"] == "win") won = true;
      if (event["type"] == "kill" && event["name"] == "Player") {
        EXPECT_EQ(event["killer"], "Bullet") << "killed by what the blast threw: " << report.ToJson().dump();
      }
    }
    if (won) {
      EXPECT_EQ(report.outcome, "win") << report.ToJson().dump();
    }
    sides.insert(played.kills.begin(), played.kills.end());
  }
  // Otherwise the sweep would prove nothing about that side.
  for (const std::string& enemy : level.enemies)
    for (const bool fromLeft : {true, false})
      EXPECT_TRUE(sides.contains({enemy, fromLeft}))
          << "no shot of the sweep killed " << enemy << " from the " << (fromLeft ? "left" : "right");
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, LevelSweep,
    ::testing::Values(SweptLevel{1, {"Enemy"}, ""}, SweptLevel{2, {"Enemy"}, ""},
                      SweptLevel{3, {"Enemy"}, kStraightAhead}, SweptLevel{4, {"Enemy"}, ""},
                      SweptLevel{5, {"Flyer"}, ""}, SweptLevel{6, {"Enemy"}, ""}, SweptLevel{7, {"Enemy"}, ""},
                      SweptLevel{8, {"Enemy"}, kLookoutFirst}, SweptLevel{8, {"Lookout"}, kStraightAhead}),
    [](const auto& swept) { return "Level" + std::to_string(swept.param.number) + swept.param.enemies.front(); });

}  // namespace
