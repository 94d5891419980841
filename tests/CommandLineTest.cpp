/*
 * Runs the built game binary as a separate process, as a user at a shell would, and judges it by
 * its exit code, its two output streams and the files it leaves. Launch builds the shell command
 * and collects the result, and Blastpath adds the test's own data folder in front of the
 * arguments. State passes from one launch to the next only through files, so a test that needs
 * progress launches several times on one folder. In the cases here, exit code 2 stands for a
 * command refused as given and 1 for one that failed in its work.
 */
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "platform/Application.h"

namespace fs = std::filesystem;

namespace {

// What one launch left behind. The exit code stays -1 when the process could not be started or was
// ended by a signal.
struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// One shell word, whatever it holds.
std::string Quote(const std::string& text) {
  // Within single quotes the shell takes everything literally except the quote itself, so that one
  // closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Returns the raw bytes. A file that cannot be opened gives an empty string, so callers that must
// tell the two apart check that the file exists.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game binary in a folder of its own; each test's data folder starts absent.
class CommandLineTest : public ::testing::Test {
 protected:
  // Only names the folder. It is not created here, so tests can check that a refused command did
  // not create it either.
  fs::path data() const { return folder.path() / "data"; }

  // `environment` goes before the command in the shell, as in "NAME=value ".
  Outcome Launch(const std::vector<std::string>& arguments, const std::string& environment = "") const {
    // Kept outside the data folder, so that capturing errors does not make that folder appear or
    // change its contents. Each launch overwrites it.
    const fs::path errFile = folder.path() / "stderr.txt";
    // The prefix is left unquoted on purpose, so the shell acts on assignments, wrappers such as
    // timeout, and whole commands such as ulimit.
    std::string command = environment + Quote(BLASTPATH_EXE);
    for (const std::string& argument : arguments) command += " " + Quote(argument);
    // With /dev/null as its input, a command that reads standard input meets the end at once
    // instead of waiting for a terminal.
    command += " 2>" + Quote(errFile.string()) + " </dev/null";

    Outcome outcome;
    // popen passes back standard output alone, which is why errors take the way through a file.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
      ADD_FAILURE() << "cannot start " << command;
      return outcome;
    }
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, read);
    // Output has been read to its end by now, so the child cannot be stuck on a full pipe while
    // pclose waits for it.
    const int status = pclose(pipe);
    // pclose returns a wait status, not an exit code. A crash has no exit code and is reported as
    // -1, which no test expects.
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
    // With exceptions turned off, bad JSON parses to a discarded value that is not an object. The
    // check then fails with the text printed, and the caller gets an empty object.
    const nlohmann::json all = nlohmann::json::parse(dump.out, nullptr, false);
    EXPECT_TRUE(all.is_object()) << "not one JSON object:\n" << dump.out;
    return all.is_object() ? all : nlohmann::json::object();
  }

  std::vector<nlohmann::json> Events() const {
    // Without a file the list is empty. A line that is not JSON stays in the list as a discarded
    // value, which SessionCounts then reports.
    std::vector<nlohmann::json> events;
    std::ifstream in(data() / "analytics.jsonl");
    std::string line;
    while (std::getline(in, line)) events.push_back(nlohmann::json::parse(line, nullptr, false));
    return events;
  }

  std::vector<fs::path> BrokenFiles() const {
    // The folder has to exist, since the directory iterator throws otherwise; call this after a
    // launch that created it.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(data()))
      if (entry.path().filename().string().starts_with("prefs.db.broken-")) found.push_back(entry.path());
    return found;
  }

  // GoogleTest builds a new fixture for each test, so tests do not see each other's files.
  TempFolder folder;
};

// The play counts of the session events, in order.
std::vector<int> SessionCounts(const std::vector<nlohmann::json>& events) {
  // Keeps the order of the log, so two runs on one folder give {1, 2}. A session event without a
  // value counts as -1 and spoils the comparison.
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
  // What a first run must have stored, as whole numbers and not as text.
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
  // The second run adds to the event log and leaves the first run's line in place.
  EXPECT_EQ(SessionCounts(Events()), (std::vector<int>{1, 2}));
}

TEST_F(CommandLineTest, PrefsSetStoresIntegersElseStringsAndGetReportsAbsentKeys) {
  // A folder that does not exist yet dumps as an empty object and is no error.
  const Outcome empty = Blastpath({"prefs", "dump"});
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_EQ(nlohmann::json::parse(empty.out, nullptr, false), nlohmann::json::object()) << empty.out;

  // MAX and MIN are the two ends of the 32-bit range and must still be stored as numbers. SPACED
  // shows that a value with a blank stays one argument.
  const std::vector<std::pair<std::string, std::string>> sets = {
      {"K", "42"}, {"NEG", "-7"}, {"S", "abc"}, {"MAX", "2147483647"}, {"MIN", "-2147483648"}, {"SPACED", "two words"},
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
  EXPECT_EQ(all["MAX"], 2147483647);
  EXPECT_EQ(all["MIN"], -2147483648LL);
  EXPECT_EQ(all["SPACED"], "two words");

  const Outcome get = Blastpath({"prefs", "get", "S"});
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_EQ(get.out, "abc\n");

  const Outcome absent = Blastpath({"prefs", "get", "ABSENT"});
  // An absent key differs from an empty text: it prints nothing at all and exits with 1.
  EXPECT_EQ(absent.exitCode, 1);
  EXPECT_EQ(absent.out, "");
}

TEST_F(CommandLineTest, PrefsSetRefusesWholeNumbersPastTheIntegerRange) {
  // One past either end of the 32-bit range, and a number too long even for 64 bits. Storing these
  // as text instead would hide the mistake, so they are refused.
  for (const char* value : {"2147483648", "-2147483649", "99999999999999999999999"}) {
    const Outcome set = Blastpath({"prefs", "set", "K", value});
    EXPECT_EQ(set.exitCode, 2) << value;
    EXPECT_NE(set.err.find(std::string(value) + " is out of the integer range"), std::string::npos) << set.err;
    EXPECT_FALSE(fs::exists(data())) << value << ": a refused value touches no data";
  }
}

TEST_F(CommandLineTest, DumpStaysOneJsonObjectWhateverTextIsStored) {
  // `prefs set` takes any bytes; a Latin-1 "café" is not UTF-8.
  const Outcome set = Blastpath({"prefs", "set", "NAME", "caf\xe9"});
  ASSERT_EQ(set.exitCode, 0) << set.err;
  const Outcome dump = Blastpath({"prefs", "dump"});
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  const nlohmann::json all = nlohmann::json::parse(dump.out, nullptr, false);
  ASSERT_TRUE(all.is_object()) << dump.out;
  // The byte 0xE9 opens a longer UTF-8 sequence that the text does not finish, so JSON cannot
  // carry it unchanged. The test asks for a string under that key but leaves its exact characters
  // open.
  EXPECT_TRUE(all.contains("NAME") && all["NAME"].is_string()) << dump.out;
}

TEST_F(CommandLineTest, BadArgumentsExitWithTwoAndTheUsage) {
  // Unknown commands and options, bad values before and after the command, and missing arguments.
  // 18446744073709551616 is 2 to the power 64, one more than an unsigned 64-bit seed can hold, and
  // 1e400 is beyond the range of a double. The script and the output folder named here do not
  // exist; the usage text must appear all the same, so the arguments have to be judged first.
  const std::vector<std::vector<std::string>> cases = {
      {"bogus"},
      {"--nope", "run"},
      {"run", "--nope"},
      {"--ads", "maybe", "run", "--headless", "--frames", "1"},
      {"run", "--headless", "--frames", "-1"},
      {"run", "--headless", "--frames", "abc"},
      {"--seed", "abc", "run"},
      {"--seed", "-1", "run", "--headless", "--frames", "1"},
      {"--seed", "18446744073709551616", "run", "--headless", "--frames", "1"},
      {"run", "--headless", "--frames", "1", "--seed", "abc"},
      {"run", "--headless", "--frames", "1", "--ads", "maybe"},
      {"run", "--headless", "--frames", "1", "--nope"},
      {"sim", "--input", "script.txt"},
      {"sim", "--level", "normal:1"},
      {"sim", "--level", "normal:1", "--input", "script.txt", "--seed", "1.5"},
      {"sim", "--level", "normal:1", "--input", "script.txt", "--max-seconds", "nan"},
      {"sim", "--level", "normal:1", "--input", "script.txt", "--max-seconds", "inf"},
      {"sim", "--level", "normal:1", "--input", "script.txt", "--max-seconds", "-1"},
      {"sim", "--level", "normal:1", "--input", "script.txt", "--max-seconds", "1e400"},
      {"screenshot", "--level", "normal:1", "--out", "/nonexistent-folder/shot.png", "--seconds", "nan"},
      {"screenshot", "--level", "normal:1", "--out", "/nonexistent-folder/shot.png", "--seconds", "-nan"},
      {"screenshot", "--level", "normal:1", "--out", "/nonexistent-folder/shot.png", "--seconds", "3601"},
      {"prefs"},
      {"prefs", "get"},
      {"prefs", "set", "K"},
  };
  for (const auto& arguments : cases) {
    std::string label;
    for (const auto& argument : arguments) label += argument + " ";
    const Outcome outcome = Blastpath(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << label;
    // The usage may come on either stream, so both are searched together.
    EXPECT_NE((outcome.out + outcome.err).find("Usage: blastpath"), std::string::npos) << label << "\n" << outcome.err;
    EXPECT_FALSE(fs::exists(data())) << label << ": a refused command touches no data";
  }
}

TEST_F(CommandLineTest, VersionPrintsTheVersion) {
  const Outcome version = Launch({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The test is linked with the same version function, so the expected text needs no change at a
  // release.
  EXPECT_EQ(version.out, Application::version() + "\n");
}

TEST_F(CommandLineTest, DamagedPrefsAreMovedAsideAndTheGameStartsFresh) {
  // Fixed bytes that look random: 11, 48, 85 and so on. As 37 is odd, all 256 values occur before
  // the pattern repeats, zeros and line ends among them.
  std::string garbage;
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  fs::create_directories(data());
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
  // game starts.
  std::ofstream(data() / "prefs.db", std::ios::binary) << garbage;

  const Outcome run = Blastpath({"run", "--headless", "--frames", "2"});
  EXPECT_EQ(run.exitCode, 0) << run.err;

  const auto broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  // The file is read back whole, since a player's damaged save may still be worth recovering.
  EXPECT_EQ(ReadFile(broken[0]), garbage) << "the damaged bytes are kept as they were";

  // Both words must be on one line of the log, so an unrelated error does not count.
  bool logged = false;
  std::ifstream log(data() / "blastpath.log");
  for (std::string line; std::getline(log, line);)
    logged = logged || (line.find("[error]") != std::string::npos && line.find("prefs.db") != std::string::npos);
  EXPECT_TRUE(logged) << ReadFile(data() / "blastpath.log");

  // The same values as after a first run, which shows that nothing was taken from the damaged
  // file.
  const nlohmann::json all = Dump();
  EXPECT_EQ(all["PLAY_COUNT"], 1);
  EXPECT_EQ(all["GEM"], 50);
}

namespace {

// Level 1 gives solutions/Normal Level (1).txt in the assets folder.
fs::path Solution(int level) {
  return Application::AssetsFolder() / "solutions" / ("Normal Level (" + std::to_string(level) + ").txt");
}

// Every file of a folder but the log, by name, with its bytes.
std::map<std::string, std::string> FilesBesideTheLog(const fs::path& folder) {
  // Being a map, the result is sorted by name and two snapshots compare equal whatever order the
  // folder lists its files in. The log is left out because each launch may write to it. Subfolders
  // are not entered.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename() != "blastpath.log") files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

}  // namespace

TEST_F(CommandLineTest, APressRightAfterWaitReadyFires) {
  // Three shots into the ground, each pressed the moment wait-ready returns.
  const std::string shot = "wait-ready\npress -90\nwait 0.2\nrelease\n";
  const fs::path script = folder.Write("shots.txt", shot + shot + shot);
  const Outcome sim = Blastpath({"sim", "--level", "normal:1", "--input", script.string()});
  ASSERT_EQ(sim.exitCode, 0) << sim.err;
  const nlohmann::json report = nlohmann::json::parse(sim.out, nullptr, false);
  // A press that came too early would be ignored and leave the count below 3.
  EXPECT_EQ(report["shotsUsed"], 3) << sim.out;
  EXPECT_EQ(report["outcome"], "lose") << sim.out;
}

TEST_F(CommandLineTest, AnInputScriptMustBeARegularFileOrStandardInput) {
  // A folder and a device both exist but are not regular files. A dash means standard input, which
  // Launch ties to /dev/null, so that script is empty and the simulation simply runs out its one
  // second.
  const std::vector<std::pair<std::string, int>> cases = {
      {folder.path().string(), 2}, {"/dev/null", 2}, {"-", 0}};
  for (const auto& [input, exitCode] : cases) {
    const Outcome sim = Blastpath({"sim", "--level", "normal:1", "--input", input, "--max-seconds", "1"});
    EXPECT_EQ(sim.exitCode, exitCode) << input << ": " << sim.err;
    if (exitCode != 0) {
      EXPECT_NE(sim.err.find(input + " is not a regular file"), std::string::npos) << sim.err;
    }
  }
}

TEST_F(CommandLineTest, AScreenshotThatCannotBeWrittenSaysWhy) {
  // Three ways for a write to fail: /dev/full opens but accepts no data, the parent folder is
  // missing, or the target is itself a folder. The message must end with the system's own reason.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/dev/full", "No space left on device"},
      {(folder.path() / "missing" / "shot.png").string(), "No such file or directory"},
      {folder.path().string(), "Is a directory"},
  };
  for (const auto& [out, reason] : cases) {
    // Zero seconds and a tiny picture keep the launch short, as only the writing matters here.
    const Outcome shot = Blastpath({"screenshot", "--level", "normal:1", "--seconds", "0", "--size", "54x96", "--out", out});
    EXPECT_EQ(shot.exitCode, 1) << out;
    EXPECT_NE(shot.err.find("cannot write " + out + ": " + reason), std::string::npos) << shot.err;
  }
}

TEST_F(CommandLineTest, AScreenshotCutShortLeavesNoPartOfAPicture) {
  // Files of at most 512 bytes, and the signal of a larger one ignored: the write fails part way.
  const fs::path out = folder.path() / "shot.png";
  // An ignored signal stays ignored in the program the shell starts, so the write returns an
  // error, "File too large", instead of the process being killed. The picture is large enough to
  // pass the limit of one 512-byte block.
  const Outcome shot = Launch({"--data-dir", data().string(), "screenshot", "--level", "normal:1", "--seconds", "0",
                               "--size", "270x480", "--out", out.string()},
                              "trap '' XFSZ; ulimit -f 1; ");
  EXPECT_EQ(shot.exitCode, 1);
  EXPECT_NE(shot.err.find("cannot write " + out.string() + ": File too large"), std::string::npos) << shot.err;
  // The message is evaluated only when the check fails. That matters because file_size throws for
  // a file that does not exist.
  EXPECT_FALSE(fs::exists(out)) << fs::file_size(out) << " bytes of a picture left behind";
}

TEST_F(CommandLineTest, ToolsThatPlayALevelLogIntoTheDataFolderAndLeaveTheSaveAlone) {
  const fs::path picture = folder.path() / "shot.png";
  // Both commands play level 1 to its end with the shipped solution, so there is a win that could
  // be saved by mistake.
  const std::vector<std::vector<std::string>> commands = {
      {"sim", "--level", "normal:1", "--input", Solution(1).string()},
      {"screenshot", "--level", "normal:1", "--input", Solution(1).string(), "--size", "54x96", "--out", picture.string()},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0]);
    // The first launch of each command needs an absent folder, to show which files it creates by
    // itself.
    fs::remove_all(data());
    const Outcome fresh = Blastpath(command);
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_NE(ReadFile(data() / "blastpath.log").find("normal:1"), std::string::npos) << ReadFile(data() / "blastpath.log");
    EXPECT_FALSE(fs::exists(data() / "prefs.db")) << "the preferences of a played level stay in memory";

    // A player's save: the level is won, but nothing in the folder changes.
    ASSERT_EQ(Blastpath({"prefs", "set", "GEM", "7"}).exitCode, 0);
    // Taken after the save is written, so a difference in names or bytes can only come from the
    // command.
    const auto before = FilesBesideTheLog(data());
    const Outcome again = Blastpath(command);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(FilesBesideTheLog(data()), before);
  }
}

TEST_F(CommandLineTest, GlobalOptionsAreTakenAfterTheCommandToo) {
  const std::string dir = data().string();
  // Launch is used directly because Blastpath would put the data folder in front of the command.
  ASSERT_EQ(Launch({"prefs", "set", "K", "5", "--data-dir", dir}).exitCode, 0);
  const Outcome get = Launch({"prefs", "get", "K", "--data-dir", dir});
  EXPECT_EQ(get.exitCode, 0) << get.err;
  EXPECT_EQ(get.out, "5\n");
  EXPECT_EQ(Launch({"prefs", "dump", "--data-dir", dir}).out, Launch({"--data-dir", dir, "prefs", "dump"}).out);

  // A separate folder, so the play count of 1 belongs to this run alone.
  const std::string other = (folder.path() / "other").string();
  const Outcome run = Launch({"run", "--headless", "--frames", "2", "--seed", "7", "--ads", "skip", "--data-dir", other});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Launch({"--data-dir", other, "prefs", "get", "PLAY_COUNT"}).out, "1\n");

  // The same simulation, with the options before or after the command.
  const std::vector<std::string> simulation = {"sim", "--level", "normal:8", "--input", Solution(8).string()};
  std::vector<std::string> before = {"--seed", "7", "--ads", "skip"};
  before.insert(before.end(), simulation.begin(), simulation.end());
  std::vector<std::string> after = simulation;
  after.insert(after.end(), {"--seed", "7", "--ads", "skip"});
  const Outcome first = Launch(before);
  const Outcome second = Launch(after);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(second.exitCode, 0) << second.err;
  // With the same seed and script the reports must match to the last byte. An option dropped in
  // either place would be likely to show as a difference.
  EXPECT_EQ(second.out, first.out);

  const Outcome check = Launch({"check-levels", "--seed", "7"});
  EXPECT_EQ(check.exitCode, 0) << check.err;
}

TEST_F(CommandLineTest, WithoutADisplayRunSaysSoInOneLineAndStops) {
  // `timeout`: a game that runs on without a window is stopped (and fails) instead of hanging.
  for (const char* environment : {"timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ",
                                  "timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "}) {
    SCOPED_TRACE(environment);
    // The second environment names a driver that works without a screen, where a window could open
    // with nobody to see it; it must be refused like a missing display. If timeout has to stop the
    // game it exits with 124, so the check for 1 fails.
    const Outcome run = Launch({"--data-dir", data().string(), "run"}, environment);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    // One line break in the whole error output means one line and nothing after it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  // The same lack of a display is no obstacle when no window is asked for.
  const Outcome headless = Launch({"--data-dir", data().string(), "run", "--headless", "--frames", "3"},
                                  "timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY ");
  EXPECT_EQ(headless.exitCode, 0) << headless.err;
}

TEST_F(CommandLineTest, NoCommandStartsTheGame) {
  // A video driver that does not exist: no window opens, and the game says why it stopped.
  const std::string noVideo = "SDL_VIDEODRIVER=blastpath-test-none ";
  // The explicit command runs first, to learn which exit code the bare launch has to match.
  const Outcome run = Launch({"--data-dir", (folder.path() / "run").string(), "run"}, noVideo);
  ASSERT_NE(run.err.find("cannot open a window"), std::string::npos) << run.err;

  // Only options and no command. It has its own data folder, so the log read below was written by
  // this launch.
  const Outcome bare = Launch({"--data-dir", data().string(), "--seed", "3"}, noVideo);
  EXPECT_EQ(bare.exitCode, run.exitCode);
  EXPECT_EQ(bare.err.find("Usage"), std::string::npos) << bare.err;
  EXPECT_NE(bare.err.find("cannot open a window"), std::string::npos) << bare.err;
  EXPECT_NE(ReadFile(data() / "blastpath.log").find("cannot open a window"), std::string::npos);
}

namespace {

// The share of pixels that differ between two pictures of the same size (1 when they cannot be
// compared).
double DifferingShare(const fs::path& a, const fs::path& b) {
  SDL_Surface* first = IMG_Load(a.c_str());
  SDL_Surface* second = IMG_Load(b.c_str());
  // Stays 1 when a picture does not load or the sizes differ, so such a pair counts as wholly
  // different. Callers that expect a difference must first make sure both pictures were written.
  double share = 1.0;
  if (first && second && first->w == second->w && first->h == second->h) {
    // Both are brought to four bytes per pixel, which the offset of x * 4 below relies on; the
    // loaded files may use other layouts.
    SDL_Surface* left = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* right = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_RGBA32, 0);
    long differing = 0;
    for (int y = 0; y < left->h; ++y)
      for (int x = 0; x < left->w; ++x) {
        const auto at = [x, y](SDL_Surface* s) {
          // Rows are found by pitch because a row may be padded beyond width times four.
          return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
        };
        differing += at(left) != at(right);
      }
    share = static_cast<double>(differing) / (left->w * left->h);
    SDL_FreeSurface(left);
    SDL_FreeSurface(right);
  }
  // SDL_FreeSurface accepts null, so a picture that failed to load needs no case of its own.
  SDL_FreeSurface(first);
  SDL_FreeSurface(second);
  return share;
}

}  // namespace

TEST_F(CommandLineTest, APanelIsPicturedAsAPlayerOpensItAndAnUnknownOneListsTheScreens) {
  const fs::path bare = folder.path() / "bare.png";
  const fs::path shop = folder.path() / "coin-shop.png";
  const std::vector<std::string> level = {"screenshot", "--level", "normal:1", "--seconds", "0.5", "--size", "108x192"};
  std::vector<std::string> plain = level, withPanel = level;
  plain.insert(plain.end(), {"--out", bare.string()});
  withPanel.insert(withPanel.end(), {"--out", shop.string(), "--panel", "coin-shop"});
  // Success is asserted before comparing, since a missing picture would count as a full difference
  // and pass the check below.
  ASSERT_EQ(Blastpath(plain).exitCode, 0);
  const Outcome pictured = Blastpath(withPanel);
  ASSERT_EQ(pictured.exitCode, 0) << pictured.err;
  // At 108x192 there are 20736 pixels, so more than about 6220 of them have to change.
  EXPECT_GT(DifferingShare(bare, shop), 0.3) << "the shop's card covers the middle of the level";

  // The name is misspelt with a blank where the screen has a hyphen. Both commands that take a
  // panel must refuse it and offer the right spelling.
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"screenshot", "--level", "normal:1", "--out", shop.string(), "--panel", "coin shop"},
        std::vector<std::string>{"ui-names", "--panel", "coin shop"}}) {
    const Outcome unknown = Blastpath(command);
    EXPECT_EQ(unknown.exitCode, 2) << command[0];
    EXPECT_NE(unknown.err.find("\"coin shop\" is no screen; the screens are "), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("coin-shop"), std::string::npos) << unknown.err;
  }
}

TEST_F(CommandLineTest, AScreenshotStartsFromAPrefsFileAndABadOneSaysWhy) {
  // Returns the path once the file is complete, as the unnamed stream closes at the end of its
  // statement.
  const auto write = [this](const std::string& name, const std::string& text) {
    const fs::path file = folder.path() / name;
    std::ofstream(file) << text;
    return file.string();
  };
  const std::vector<std::string> levels = {"screenshot", "--level", "normal:1", "--seconds", "0", "--size", "108x192",
                                           "--panel", "levels"};
  // The launches differ only in the output file and the preferences, so a difference between
  // pictures comes from the preferences.
  const auto shoot = [&](const std::string& out, const std::optional<std::string>& prefs) {
    std::vector<std::string> command = levels;
    command.insert(command.end(), {"--out", (folder.path() / out).string()});
    if (prefs) command.insert(command.end(), {"--prefs", *prefs});
    return Blastpath(command);
  };
  const std::string progress =
      write("progress.json", R"({"IsGameStartedForTheFirstTime": 0, "M_0_L_1": 2, "M_0_L_S1": 3, "M_0_L_2": 2,
                                 "M_0_L_S2": 1, "M_0_L_3": 1, "LAST_TIME_PLAY": "01012024 120000"})");
  ASSERT_EQ(shoot("fresh.png", std::nullopt).exitCode, 0);
  const Outcome played = shoot("played.png", progress);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  // The limit is low, about 415 of 20736 pixels, because only a few level buttons change.
  EXPECT_GT(DifferingShare(folder.path() / "fresh.png", folder.path() / "played.png"), 0.02)
      << "two passed levels and an open one change their buttons";

  // No file at all, valid JSON that is not an object, JSON cut short, and three values a
  // preference cannot hold. 2147483648 is one past the 32-bit range. The nested object is printed
  // back without its blanks.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {(folder.path() / "absent.json").string(), "absent.json is not a regular file"},
      {write("list.json", "[1, 2]"), "list.json is not one JSON object"},
      {write("cut.json", R"({"GEM": )"), "cut.json is not one JSON object"},
      {write("real.json", R"({"GEM": 1.5})"), R"("GEM" is 1.5, neither a whole number of 32 bits nor a text)"},
      {write("wide.json", R"({"GEM": 2147483648})"), R"("GEM" is 2147483648, neither)"},
      {write("nested.json", R"({"GEM": {"a": 1}})"), R"("GEM" is {"a":1}, neither)"},
  };
  for (const auto& [file, message] : bad) {
    const Outcome refused = shoot("bad.png", file);
    EXPECT_EQ(refused.exitCode, 1) << file;
    EXPECT_NE(refused.err.find(message), std::string::npos) << refused.err;
    // All six cases name the same output, so a picture left by one would show up here.
    EXPECT_FALSE(fs::exists(folder.path() / "bad.png"));
  }
}

TEST_F(CommandLineTest, UiNamesPrintsTheButtonsAScriptCanTap) {
  const Outcome home = Blastpath({"ui-names"});
  ASSERT_EQ(home.exitCode, 0) << home.err;
  // Names come one to a line, spelt as a script's tap command takes them.
  EXPECT_NE(home.out.find("play\n"), std::string::npos) << home.out;
  const Outcome shop = Blastpath({"ui-names", "--panel", "coin-shop"});
  ASSERT_EQ(shop.exitCode, 0) << shop.err;
  // The whole output is compared: the open panel lists its own two buttons and none of the screen
  // behind it.
  EXPECT_EQ(shop.out, "close\ncoin offer\n");
}

TEST_F(CommandLineTest, AnInterfaceScriptPlaysTheRealInterfaceAndItsPurchasesAreSaved) {
  const auto script = [&](const std::string& name, const std::string& text) {
    const fs::path file = folder.path() / name;
    std::ofstream(file) << text;
    return file.string();
  };
  // The blanks in the file name test that shot takes the rest of its line as the path.
  const fs::path picture = folder.path() / "after the offer.png";
  // Button names may also hold blanks, and a note after # is ignored. The last tap succeeds only
  // if closing the shop has made the button behind it available again.
  const std::string flow = script("flow.txt",
                                  "tap play\n"
                                  "wait 0.5\n"
                                  "tap coin shop\n"
                                  "wait 0.5\n"
                                  "tap coin offer\n"
                                  "wait 1.5\n"
                                  "shot " + picture.string() + "\n"
                                  "tap close\n"
                                  "wait 0.5\n"
                                  "tap coin shop   # the HUD is back\n");
  const Outcome played = Blastpath({"run", "--headless", "--ui-script", flow, "--size", "108x192"});
  ASSERT_EQ(played.exitCode, 0) << played.err;
  EXPECT_TRUE(fs::exists(picture));
  // A new save starts with 50 coins and the offer adds 200, which makes 250.
  EXPECT_EQ(Dump().value("GEM", -1), 50 + 200);

  // A line that cannot be done stops the script there; what came before stays saved.
  const std::string stuck = script("stuck.txt", "tap play\nwait 0.5\ntap coin shop\ntap coin offer\ntap replay\ntap close\n");
  const Outcome stopped = Blastpath({"run", "--headless", "--ui-script", stuck});
  EXPECT_EQ(stopped.exitCode, 1);
  EXPECT_NE(stopped.err.find("stuck.txt: line 5: no button named \"replay\" can be tapped now"), std::string::npos)
      << stopped.err;
  EXPECT_EQ(Dump().value("GEM", -1), 50 + 2 * 200);

  // A script that does not read runs nothing.
  const Outcome unread = Blastpath({"run", "--headless", "--ui-script", script("bad.txt", "tap coin shop\nbuy 3\n")});
  EXPECT_EQ(unread.exitCode, 2);
  EXPECT_NE(unread.err.find("bad.txt: line 2: unknown command \"buy\""), std::string::npos) << unread.err;
  EXPECT_EQ(Dump().value("GEM", -1), 50 + 2 * 200);
  EXPECT_EQ(Blastpath({"run", "--ui-script", flow}).exitCode, 2) << "a script needs --headless";
}

TEST_F(CommandLineTest, AnInterfaceScriptsVideosAnswerAsAdsSays) {
  const fs::path script = folder.path() / "skip.txt";
  std::ofstream(script) << "tap play\nwait 0.5\ntap skip   # the HUD's skip, for a rewarded video\nwait 0.5\n";
  for (const auto& [ads, secondLevelOpen] : {std::pair{"watch", 1}, std::pair{"skip", 0}}) {
    // Clears the save between the two passes, or the level opened by the watched video would still
    // be open for the skipped one.
    fs::remove_all(data());
    const Outcome played = Blastpath({"--ads", ads, "run", "--headless", "--ui-script", script.string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The default of -1 differs from both expected values, so the key has to be stored as 0 after
    // a skipped video, not just be absent.
    EXPECT_EQ(Dump().value("M_0_L_2", -1), secondLevelOpen) << "--ads " << ads;
  }
}

TEST_F(CommandLineTest, NotificationsListSaysWhenAStartSendsEachReminderAndNamesBadOnes) {
  const fs::path assets = folder.path() / "assets";
  // Five records, one for each outcome. The years 2000 and 2099 keep past and future apart
  // whatever day the test runs. 23:30 falls into quiet hours that span midnight, from 22:00 to
  // 07:00.
  folder.Write("assets/notifications.json", R"({
    "distrurbStartString": "22:00", "distrurbEndString": "07:00",
    "notificationChannels": [{"id": "reminders"}],
    "notifications": [
      {"id": "future", "channel_Id": "reminders", "title": "Soon", "fireTime_Str": "2099-01-01 12:00:00"},
      {"id": "past", "channel_Id": "reminders", "fireTime_Str": "2000-01-01 12:00:00"},
      {"id": "Bad Id", "channel_Id": "reminders"},
      {"id": "night", "channel_Id": "reminders", "title": "Late", "fireTime_Str": "2099-01-01 23:30:00"},
      {"id": "weekly", "channel_Id": "reminders", "title": "Again", "fireTime_Str": "2099-01-02 12:00:00",
       "use_RepeatInterval": true, "repeatInterval_Str": "7.00:00:00"}]})");
  // Puts a folder holding only this file in place of the game's assets.
  const std::string environment = "BLASTPATH_ASSETS=" + Quote(assets.string()) + " ";
  const Outcome list = Launch({"notifications", "list"}, environment);
  // The listing goes on past the bad record, but the exit code still tells a script that the file
  // needs attention.
  EXPECT_EQ(list.exitCode, 1) << "a bad record is a problem of the file";
  EXPECT_EQ(list.out,
            "future\treminders\tSoon\t2099-01-01 12:00:00\n"
            "past\treminders\tSomeTitle\tnot sent: 2000-01-01 12:00:00 is past\n"
            "night\treminders\tLate\tnot sent: 2099-01-01 23:30:00 is in the quiet hours\n"
            "weekly\treminders\tAgain\t2099-01-02 12:00:00, then every 7.00:00:00\n");
  // Records are counted from 0, so the third one is named as notifications[2].
  EXPECT_NE(list.err.find("notifications.json: notifications[2] \"Bad Id\": needs an \"id\""), std::string::npos) << list.err;

  // Starting from a reminder and showing one must both refuse an unknown id. The first message
  // lists the valid ids in file order, without the bad record.
  const std::vector<std::pair<std::vector<std::string>, std::string>> unknowns = {
      {{"--data-dir", data().string(), "--from-notification", "nope"},
       "no reminder \"nope\" in " + (assets / "notifications.json").string() + "; its reminders are: future, past, night, weekly"},
      {{"--data-dir", data().string(), "notifications", "show", "nope"}, "no reminder \"nope\""}};
  for (const auto& [arguments, message] : unknowns) {
    const Outcome wrong = Launch(arguments, environment);
    EXPECT_EQ(wrong.exitCode, 2) << wrong.err;
    EXPECT_NE(wrong.err.find(message), std::string::npos) << wrong.err;
  }
  EXPECT_FALSE(fs::exists(data() / "prefs.db")) << "a wrong reminder started the game";
}
