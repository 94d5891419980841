// The command-line tools as a user runs them, whole processes with their start-up: how long a
// headless command takes to start and stop, and how many times faster than real time `sim`
// plays each shipped level with its stored solution.

#include <sys/wait.h>

#include <fcntl.h>
#include <spawn.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

constexpr int kShippedLevels = 8;

// Runs the game's executable with `arguments`, its output into `output`; the exit status.
int RunTool(const std::vector<std::string>& arguments, const std::string& output) {
  std::vector<std::string> words{BLASTPATH_EXE};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string SolutionOf(int level) {
  return std::string(BLASTPATH_ASSETS_DIR) + "/solutions/Normal Level (" + std::to_string(level) + ").txt";
}

// The quickest a headless command gets: it reads its options, prints one line and stops.
void BM_ToolStartVersion(benchmark::State& state) {
  for (auto _ : state)
    if (RunTool({"--version"}, "/dev/null") != 0) state.SkipWithError("blastpath --version failed");
}
BENCHMARK(BM_ToolStartVersion)->UseRealTime()->Unit(benchmark::kMillisecond);

// `sim` of one shipped level (the argument) with its solution, whole process; reported as game
// seconds played per second of wall time.
void BM_ToolSimTimesRealTime(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const std::string report = "/tmp/blastpath-bench-sim-" + std::to_string(level) + ".json";
  double gameSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = RunTool({"sim", "--level", "normal:" + std::to_string(level), "--input", SolutionOf(level)}, report);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
      state.SkipWithError("sim failed");
      return;
    }
    state.PauseTiming();
    FILE* file = std::fopen(report.c_str(), "r");
    const nlohmann::json parsed = nlohmann::json::parse(file, nullptr, false);
    std::fclose(file);
    gameSeconds += parsed.is_object() ? parsed.value("seconds", 0.0) : 0.0;
    state.ResumeTiming();
  }
  state.counters["times_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_ToolSimTimesRealTime)->DenseRange(1, kShippedLevels)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
