#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "platform/Application.h"

namespace fs = std::filesystem;

namespace {

struct Ran {
  int exitCode = -1;
  std::string out;
};

// Runs the game binary with a shell command line after it; stderr is dropped.
Ran Blastpath(const std::string& arguments) {
  Ran ran;
  FILE* pipe = popen((std::string("'") + BLASTPATH_EXE + "' " + arguments + " 2>/dev/null").c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.out.append(buffer, read);
  const int status = pclose(pipe);
  ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

struct Replayed {
  int levels = 0;
  int keysTaken = 0;
};

// Replays "<Folder> Level (N).txt" for every shipped level of one mode through `sim`, which
// must win it with the stars the script names. Tells how many levels it checked and how many
// keys the rocket took on the way.
Replayed CheckStoredSolutions(const std::string& folder, const std::string& simPrefix) {
  Replayed replayed;
  const fs::path levels = Application::AssetsFolder() / "levels" / folder;
  // Every shipped level by its number, so that a number not yet taken hides none after it.
  std::set<int> numbers;
  for (const auto& entry : fs::directory_iterator(levels)) {
    int n = 0;
    char end = 0;
    if (std::sscanf(entry.path().filename().c_str(), "Level (%d).tm%c", &n, &end) == 2 && end == 'j' &&
        entry.path().filename() == "Level (" + std::to_string(n) + ").tmj")
      numbers.insert(n);
  }
  for (int n : numbers) {
    SCOPED_TRACE(simPrefix + std::to_string(n));
    const fs::path solution =
        Application::AssetsFolder() / "solutions" / (folder + " Level (" + std::to_string(n) + ").txt");
    std::ifstream in(solution);
    EXPECT_TRUE(in) << "no solution " << solution;
    if (!in) continue;
    int stars = -1;
    const std::string marker = "# stars: ";
    for (std::string line; std::getline(in, line);)
      if (line.rfind(marker, 0) == 0) stars = std::stoi(line.substr(marker.size()));
    EXPECT_NE(stars, -1) << solution << " names no \"# stars: N\"";

    const Ran sim = Blastpath("sim --level " + simPrefix + std::to_string(n) + " --input " + Quoted(solution));
    EXPECT_EQ(sim.exitCode, 0) << sim.out;
    const nlohmann::json report = nlohmann::json::parse(sim.out, nullptr, false);
    if (!report.is_object()) {
      ADD_FAILURE() << sim.out;
      continue;
    }
    EXPECT_EQ(report["outcome"], "win") << sim.out;
    EXPECT_EQ(report["stars"], stars) << sim.out;
    EXPECT_EQ(report["enemiesLeft"], 0);
    for (const nlohmann::json& event : report["events"])
      if (event["type"] == "pickup" && event["kind"] == "key") ++replayed.keysTaken;
  }
  replayed.levels = static_cast<int>(numbers.size());
  return replayed;
}

TEST(LevelSolutions, EveryStoredSolutionWinsItsLevelWithItsStars) {
  const Replayed normal = CheckStoredSolutions("Normal", "normal:");
  EXPECT_GE(normal.levels, 8) << "the game ships at least eight normal levels";
  // The chest room opens at three keys: playing through takes them.
  EXPECT_GE(normal.keysTaken, 3) << "keys the rocket takes in the normal levels";
}

TEST(LevelSolutions, EveryStoredRescueSolutionWinsItsLevelWithItsStars) {
  EXPECT_GE(CheckStoredSolutions("Rescue", "rescue:").levels, 8) << "the game ships at least eight rescue levels";
}

TEST(LevelSolutions, TheShippedLevelsCheckCleanAndABrokenOneIsNamed) {
  const Ran clean = Blastpath("check-levels");
  EXPECT_EQ(clean.exitCode, 0) << clean.out;

  TempFolder folder;
  const fs::path broken = folder.Write("broken.tmj", R"({"type": "map", "width": 11, "height": 20, "tilewidth": 32,
    "tileheight": 32, "layers": [{"type": "objectgroup", "name": "Dad_Enemy", "objects": [
      {"id": 3, "name": "Boss", "type": "Dragon", "point": true, "x": 0, "y": 0},
      {"id": 4, "name": "Switch", "type": "ButtonDoor", "point": true, "x": 64, "y": 0,
       "properties": [{"name": "doors[0]", "type": "object", "value": 9}]}]}]})");
  const Ran failed = Blastpath("check-levels " + Quoted(broken));
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.out.find(broken.string() + ": object \"Boss\" (id 3): unknown class \"Dragon\""), std::string::npos)
      << failed.out;
  EXPECT_NE(failed.out.find("no point object named \"PlayerPosition\""), std::string::npos) << failed.out;
  EXPECT_NE(failed.out.find(broken.string() +
                            ": object \"Switch\" (id 4): property \"doors[0]\" refers to object id 9, which does not exist"),
            std::string::npos)
      << failed.out;
}

TEST(LevelSolutions, SimulatorReportsALossAndRefusesABadScript) {
  TempFolder folder;
  // No shot at all: the level stays undecided until the time runs out.
  const fs::path idle = folder.Write("idle.txt", "wait 1\n");
  const Ran none = Blastpath("sim --level normal:1 --max-seconds 2 --input " + Quoted(idle));
  ASSERT_EQ(none.exitCode, 0);
  const nlohmann::json report = nlohmann::json::parse(none.out);
  EXPECT_EQ(report["outcome"], "none");
  EXPECT_EQ(report["shotsLeft"], 3);
  EXPECT_DOUBLE_EQ(report["seconds"].get<double>(), 2.0);

  // Three shots into the ground: out of shots, the loss 1.5 s after the last rocket settles.
  const fs::path miss = folder.Write("miss.txt", "wait-ready\npress -90\nwait 0.2\nrelease\nwait-ready\nwait 0.1\n"
                                                 "press -90\nwait 0.2\nrelease\nwait-ready\nwait 0.1\npress -90\n"
                                                 "wait 0.2\nrelease\n");
  const Ran lost = Blastpath("sim --level normal:1 --input " + Quoted(miss));
  ASSERT_EQ(lost.exitCode, 0);
  const nlohmann::json lostReport = nlohmann::json::parse(lost.out);
  EXPECT_EQ(lostReport["outcome"], "lose") << lost.out;
  EXPECT_EQ(lostReport["shotsUsed"], 3);
  EXPECT_EQ(lostReport["stars"], 0);

  // Level 7: steering the rocket straight back down into the player loses the level.
  const fs::path careless = folder.Write("careless.txt", "wait-ready\npress 90\nwait 0.2\npress -80\nwait 1\nrelease\n");
  const Ran killed = Blastpath("sim --level normal:7 --input " + Quoted(careless));
  ASSERT_EQ(killed.exitCode, 0);
  const nlohmann::json killedReport = nlohmann::json::parse(killed.out);
  EXPECT_EQ(killedReport["outcome"], "lose") << killed.out;
  EXPECT_EQ(killedReport["events"][0]["type"], "kill") << killed.out;
  EXPECT_EQ(killedReport["events"][0]["name"], "Player") << killed.out;
  EXPECT_EQ(killedReport["events"][0]["killer"], "Bullet") << killed.out;

  const fs::path bad = folder.Write("bad.txt", "wait 1\nfire now\n");
  EXPECT_EQ(Blastpath("sim --level normal:1 --input " + Quoted(bad)).exitCode, 2);
  EXPECT_EQ(Blastpath("sim --level normal:99 --input " + Quoted(idle)).exitCode, 1);
  // A folder where the level file should be is refused, not read.
  EXPECT_EQ(Blastpath("sim --level " + Quoted(folder.path()) + " --input " + Quoted(idle)).exitCode, 1);
  EXPECT_EQ(Blastpath("screenshot --level " + Quoted(folder.path()) + " --out " + Quoted(folder.path() / "x.png")).exitCode, 1);
}

}  // namespace
