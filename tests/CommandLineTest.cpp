#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "platform/Application.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// One shell word, whatever it holds.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game binary in a folder of its own; each test's data folder starts absent.
class CommandLineTest : public ::testing::Test {
 protected:
  fs::path data() const { return folder.path() / "data"; }

  Outcome Launch(const std::vector<std::string>& arguments) const {
    const fs::path errFile = folder.path() / "stderr.txt";
    std::string command = Quote(BLASTPATH_EXE);
    for (const std::string& argument : arguments) command += " " + Quote(argument);
    command += " 2>" + Quote(errFile.string()) + " </dev/null";

    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
      ADD_FAILURE() << "cannot start " << command;
      return outcome;
    }
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, read);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.err = ReadFile(errFile);
    return outcome;
  }

  // A command on this test's data folder.
  Outcome Blastpath(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--data-dir", data().string()});
    return Launch(arguments);
  }

  nlohmann::json Dump() const {
    const Outcome dump = Blastpath({"prefs", "dump"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    const nlohmann::json all = nlohmann::json::parse(dump.out, nullptr, false);
    EXPECT_TRUE(all.is_object()) << "not one JSON object:\n" << dump.out;
    return all.is_object() ? all : nlohmann::json::object();
  }

  std::vector<nlohmann::json> Events() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(data() / "analytics.jsonl");
    std::string line;
    while (std::getline(in, line)) events.push_back(nlohmann::json::parse(line, nullptr, false));
    return events;
  }

  std::vector<fs::path> BrokenFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(data()))
      if (entry.path().filename().string().starts_with("prefs.db.broken-")) found.push_back(entry.path());
    return found;
  }

  TempFolder folder;
};

// The play counts of the session events, in order.
std::vector<int> SessionCounts(const std::vector<nlohmann::json>& events) {
  std::vector<int> counts;
  for (const auto& event : events) {
    EXPECT_TRUE(event.is_object()) << event.dump();
    if (event.is_object() && event.value("name", "") == "COUNT_SESSION_") 
      counts.push_back(event.value("params", nlohmann::json::object()).value("value", -1));
  }
  return counts;
}

}  // namespace

TEST_F(CommandLineTest, FirstRunInitialisesAndTheNextRunCountsOn) {
  const Outcome first = Blastpath({"run", "--headless", "--frames", "5"});
  ASSERT_EQ(first.exitCode, 0) << first.err;

  const nlohmann::json all = Dump();
  const std::vector<std::pair<const char*, int>> expected = {
      {"GEM", 50}, {"DRILL", 2}, {"PLAY_COUNT", 1}, {"M_0_L_1", 1}, {"LASTPLAY_0", 1},
      {"Sound", 1}, {"Music", 1}, {"Vibrate", 1},
  };
  for (const auto& [key, value] : expected) {
    ASSERT_TRUE(all.contains(key)) << key << " in " << all.dump();
    EXPECT_TRUE(all[key].is_number_integer()) << key;
    EXPECT_EQ(all[key], value) << key;
  }
  const Outcome gem = Blastpath({"prefs", "get", "GEM"});
  EXPECT_EQ(gem.exitCode, 0);
  EXPECT_EQ(gem.out, "50\n");
  EXPECT_EQ(SessionCounts(Events()), (std::vector<int>{1}));

  const Outcome second = Blastpath({"run", "--headless", "--frames", "5"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const Outcome playCount = Blastpath({"prefs", "get", "PLAY_COUNT"});
  EXPECT_EQ(playCount.exitCode, 0);
  EXPECT_EQ(playCount.out, "2\n");
  EXPECT_EQ(SessionCounts(Events()), (std::vector<int>{1, 2}));
}

TEST_F(CommandLineTest, PrefsSetStoresIntegersElseStringsAndGetReportsAbsentKeys) {
  const Outcome empty = Blastpath({"prefs", "dump"});
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_EQ(nlohmann::json::parse(empty.out, nullptr, false), nlohmann::json::object()) << empty.out;

  const std::vector<std::pair<std::string, std::string>> sets = {
      {"K", "42"}, {"NEG", "-7"}, {"S", "abc"}, {"BIG", "2147483648"}, {"SPACED", "two words"},
  };
  for (const auto& [key, value] : sets) {
    const Outcome set = Blastpath({"prefs", "set", key, value});
    EXPECT_EQ(set.exitCode, 0) << key << ": " << set.err;
    EXPECT_EQ(set.out, "") << key;
  }

  const nlohmann::json all = Dump();
  EXPECT_EQ(all["K"], 42);
  EXPECT_TRUE(all["K"].is_number_integer());
  EXPECT_EQ(all["NEG"], -7);
  EXPECT_EQ(all["S"], "abc");
  EXPECT_EQ(all["BIG"], "2147483648") << "past the 32-bit range it is text";
  EXPECT_EQ(all["SPACED"], "two words");

  const Outcome get = Blastpath({"prefs", "get", "S"});
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_EQ(get.out, "abc\n");

  const Outcome absent = Blastpath({"prefs", "get", "ABSENT"});
  EXPECT_EQ(absent.exitCode, 1);
  EXPECT_EQ(absent.out, "");
}

TEST_F(CommandLineTest, DumpStaysOneJsonObjectWhateverTextIsStored) {
  // `prefs set` takes any bytes; a Latin-1 "café" is not UTF-8.
  const Outcome set = Blastpath({"prefs", "set", "NAME", "caf\xe9"});
  ASSERT_EQ(set.exitCode, 0) << set.err;
  const Outcome dump = Blastpath({"prefs", "dump"});
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  const nlohmann::json all = nlohmann::json::parse(dump.out, nullptr, false);
  ASSERT_TRUE(all.is_object()) << dump.out;
  EXPECT_TRUE(all.contains("NAME") && all["NAME"].is_string()) << dump.out;
}

TEST_F(CommandLineTest, BadArgumentsExitWithTwoAndTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"bogus"},
      {"--nope", "run"},
      {"run", "--nope"},
      {"--ads", "maybe", "run", "--headless", "--frames", "1"},
      {"run", "--headless", "--frames", "-1"},
      {"run", "--headless", "--frames", "abc"},
      {"--seed", "abc", "run"},
      {"prefs"},
      {"prefs", "get"},
      {"prefs", "set", "K"},
  };
  for (const auto& arguments : cases) {
    std::string label;
    for (const auto& argument : arguments) label += argument + " ";
    const Outcome outcome = Blastpath(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << label;
    EXPECT_NE((outcome.out + outcome.err).find("Usage: blastpath"), std::string::npos) << label << "\n" << outcome.err;
    EXPECT_FALSE(fs::exists(data())) << label << ": a refused command touches no data";
  }
}

TEST_F(CommandLineTest, VersionPrintsTheVersion) {
  const Outcome version = Launch({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, Application::version() + "\n");
}

TEST_F(CommandLineTest, DamagedPrefsAreMovedAsideAndTheGameStartsFresh) {
  std::string garbage;
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  fs::create_directories(data());
  std::ofstream(data() / "prefs.db", std::ios::binary) << garbage;

  const Outcome run = Blastpath({"run", "--headless", "--frames", "2"});
  EXPECT_EQ(run.exitCode, 0) << run.err;

  const auto broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(ReadFile(broken[0]), garbage) << "the damaged bytes are kept as they were";

  bool logged = false;
  std::ifstream log(data() / "blastpath.log");
  for (std::string line; std::getline(log, line);)
    logged = logged || (line.find("[error]") != std::string::npos && line.find("prefs.db") != std::string::npos);
  EXPECT_TRUE(logged) << ReadFile(data() / "blastpath.log");

  const nlohmann::json all = Dump();
  EXPECT_EQ(all["PLAY_COUNT"], 1);
  EXPECT_EQ(all["GEM"], 50);
}
