/*
 * Carries out the program's commands: running the game, listing its buttons, reading and writing
 * preferences, checking levels and simulating one. The int results serve as exit statuses: 0 for
 * success, 1 for a command that failed, 2 for an argument or script that cannot be used. Commands
 * that need stored data go through OpenDataFolder, which also starts the log file, before they
 * open the store. Those that play or build levels without a player set up an engine with a fixed
 * default seed, so their runs can be repeated.
 */
#include "app/Commands.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <limits>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/NotificationCommands.h"
#include "app/PanelRoutes.h"
#include "app/WindowModule.h"
#include "core/Game.h"
#include "core/InputScript.h"
#include "core/LevelSimulator.h"
#include "core/ToolEngine.h"
#include "objects/GameLevelObjects.h"
#include "platform/Application.h"
#include "platform/DesktopNotifications.h"
#include "platform/Log.h"
#include "ui/HeadlessGame.h"

// An empty path means failure, with the reason already printed, so callers only have to stop.
std::filesystem::path OpenDataFolder(const CommonOptions& common) {
  std::string error;
  std::filesystem::path folder = Application::DataFolder(common.dataDir, error);
  if (folder.empty()) {
    std::cerr << "blastpath: " << error << '\n';
    return {};
  }
  Log::OpenFile(folder / "blastpath.log");
  return folder;
}

namespace {

// Set by the signal handlers and read once per frame by the headless loop in RunGame.
std::atomic<bool> interrupted{false};


// The commands of the script file `path` ("-": standard input) read by `parse`, or none after
// printing why not.
template <typename Command>
std::optional<std::vector<Command>> ReadScript(const std::string& path, const char* what,
                                               std::optional<std::vector<Command>> (*parse)(std::istream&, std::string&)) {
  std::ifstream file;
  if (path != "-") {
    // A folder opens as an empty file, and a device may never end.
    std::error_code error;
    // A path that does not exist passes this test and is reported by the failed open below. The
    // error_code overloads keep a file system error from throwing.
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
      std::cerr << "blastpath: the " << what << " " << path << " is not a regular file\n";
      return std::nullopt;
    }
    file.open(path, std::ios::binary);
    if (!file) {
      std::cerr << "blastpath: cannot read the " << what << " " << path << '\n';
      return std::nullopt;
    }
  }
  std::string error;
  auto script = parse(path == "-" ? std::cin : file, error);
  if (!script) std::cerr << "blastpath: " << what << " " << path << ": " << error << '\n';
  return script;
}

// Text is printed bare, without the quotes and escapes that PrefsDump gives it.
void PrintValue(const PrefValue& value) {
  if (const auto* number = std::get_if<int32_t>(&value))
    std::cout << *number << '\n';
  else
    std::cout << std::get<std::string>(value) << '\n';
}

}  // namespace

// Without an explicit data folder this succeeds and opens nothing, so such a run leaves the
// player's own folder alone.
bool OpenToolLog(const CommonOptions& common) { return !common.dataDir || !OpenDataFolder(common).empty(); }

int RunGame(const CommonOptions& common, const RunOptions& run) {
  std::optional<std::vector<UiCommand>> uiScript;
  // Scripts and the notification are read before the data folder is opened, so a bad argument ends
  // the run before the log or the store is touched.
  if (run.uiScript && !(uiScript = ReadUiScript(*run.uiScript))) return 2;
  std::optional<std::string> launchIntent;
  if (run.fromNotification && !(launchIntent = ReminderIntent(*run.fromNotification))) return 2;
  const std::filesystem::path folder = OpenDataFolder(common);
  if (folder.empty()) return 1;

  // Headless runs repeat exactly: a seeded generator and a clock that moves one frame at a time.
  auto ownedManualClock = run.headless ? std::make_unique<ManualClock>(SystemClock().Now()) : nullptr;
  // The setup takes ownership of the clock below. This plain pointer lets the frame loop go on
  // advancing it, and is null when the run has a window.
  ManualClock* manualClock = ownedManualClock.get();
  EngineSetup setup;
  if (ownedManualClock)
    setup.clock = std::move(ownedManualClock);
  else
    setup.clock = std::make_unique<SystemClock>();
  const uint64_t defaultSeed = run.headless ? 1 : SeededRandom::FreshSeed();
  setup.random = std::make_unique<SeededRandom>(common.seed.value_or(defaultSeed));
  setup.prefs = PreferenceStore::Open(folder / "prefs.db");
  setup.assetsFolder = Application::AssetsFolder();
  setup.dataFolder = folder;
  Engine engine(std::move(setup));

  GameOptions options;
  options.watchAds = common.watchAds;
  options.levelLoader = LoadGameLevel;
  // Only a player's game on the desktop schedules reminders; runs without a window repeat exactly.
  if (!run.headless)
    options.openNotifications = [&folder, &common, launchIntent] {
      return std::make_shared<DesktopNotifications>(DesktopNotifications::GameSetup(folder, common.dataDir, launchIntent));
    };
  // An interface script needs the window module even in a headless run. Only a headless run
  // without a script gets past this block.
  if (!run.headless || uiScript) {
    const WindowCommands* window = OpenWindowCommands();
    if (!window) return 1;
    return uiScript ? window->playUiScript(engine, std::move(options), run, *uiScript)
                    : window->runWindowLoop(engine, std::move(options), run);
  }

  // The handlers only set a flag, so the loop ends after the current frame and the game and engine
  // are destroyed in the normal way.
  std::signal(SIGINT, [](int) { interrupted = true; });
  std::signal(SIGTERM, [](int) { interrupted = true; });

  Game game(engine, std::move(options));
  constexpr double kFrameSeconds = 1.0 / 60.0;
  long long frame = 0;
  const auto nextFrame = [&] {
    if (manualClock)
      manualClock->Advance(kFrameSeconds);
    else
      std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds));
    ++frame;
  };
  // Time moves once before the boot, and that step counts as a frame. A limit of 10 therefore
  // gives the boot and nine ticks, and a limit of 1 gives the boot alone.
  nextFrame();
  game.Boot();
  while (!interrupted && (!run.frames || frame < *run.frames)) {
    nextFrame();
    engine.Tick();
  }
  Log::Info("stopped after {} frames", frame);
  return 0;
}

int PrintUiNames(const CommonOptions& common, const std::optional<std::string>& panel) {
  if (!OpenToolLog(common)) return 1;
  GameOptions options;
  options.watchAds = common.watchAds;
  options.levelLoader = LoadGameLevel;
  Engine engine(ToolEngine(common.seed.value_or(1)));
  HeadlessGame game(engine, std::move(options));
  std::string error;
  if (panel) {
    // The screens are reached from the HUD of a level: play leaves the home screen for it.
    const bool opened = game.Tap("play", error);
    game.WaitForPanels();
    // When the tap failed, OpenPanel is not called, so the message printed is still the one from
    // the tap.
    if (!opened || !OpenPanel(engine, *panel, error)) {
      std::cerr << "blastpath: " << error << '\n';
      return 1;
    }
  }
  for (const std::string& name : game.ButtonNames()) std::cout << name << '\n';
  return 0;
}

int PrefsDump(const CommonOptions& common) {
  const std::filesystem::path folder = OpenDataFolder(common);
  if (folder.empty()) return 1;
  const auto store = PreferenceStore::Open(folder / "prefs.db");
  // The ordered type prints the keys in the order the store lists them.
  nlohmann::ordered_json all = nlohmann::ordered_json::object();
  for (const auto& [key, value] : store->All()) {
    auto& slot = all[key];
    // Each stored alternative becomes its own JSON type, so the number 5 and the text "5" stay
    // distinguishable in the dump.
    std::visit([&slot](const auto& held) { slot = held; }, value);
  }
  // Stored text may be any bytes: invalid UTF-8 is shown with replacement characters.
  std::cout << all.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  return 0;
}

int PrefsGet(const CommonOptions& common, const std::string& key) {
  const std::filesystem::path folder = OpenDataFolder(common);
  if (folder.empty()) return 1;
  const auto store = PreferenceStore::Open(folder / "prefs.db");
  const auto found = store->All().find(key);
  // A missing key prints nothing; the exit status alone tells it from a key that holds empty text.
  if (found == store->All().end()) return 1;
  PrintValue(found->second);
  return 0;
}

int PrefsSet(const CommonOptions& common, const std::string& key, const std::string& value) {
  // A value that spells a whole number is stored as an integer, so it has to fit one.
  int32_t number = 0;
  // Only a text consumed to its end counts as a number: "-5" is stored as an integer, while
  // "12abc" and "+5" stay text. "007" becomes the integer 7. "99999999999" is consumed whole but
  // does not fit, so it is refused instead of being stored as text.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  const bool wholeText = !value.empty() && end == value.data() + value.size();
  if (wholeText && error == std::errc::result_out_of_range) {
    std::cerr << "blastpath: " << value << " is out of the integer range, " << std::numeric_limits<int32_t>::min()
              << " to " << std::numeric_limits<int32_t>::max() << '\n';
    return 2;
  }
  const bool isInteger = wholeText && error == std::errc();

  const std::filesystem::path folder = OpenDataFolder(common);
  if (folder.empty()) return 1;
  const auto store = PreferenceStore::Open(folder / "prefs.db");
  const bool committed = isInteger ? store->SetInt(key, number) : store->SetString(key, value);
  // A store that is not persistent can accept the write and still lose it at exit, so that counts
  // as not saved too.
  if (!committed || !store->IsPersistent()) {
    std::cerr << "blastpath: " << key << " was not saved (see the log)\n";
    return 1;
  }
  return 0;
}

int CheckLevels(const std::vector<std::filesystem::path>& files) {
  std::vector<std::filesystem::path> toCheck = files;
  if (toCheck.empty()) {
    for (const char* mode : {"Normal", "Rescue"}) {
      const auto folder = Application::AssetsFolder() / "levels" / mode;
      // With the error code, a folder that cannot be opened adds no files instead of throwing.
      std::error_code ignored;
      for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.path().extension() == ".tmj") toCheck.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting keeps the output the same from run to run. Files
    // named by the caller keep their order.
    std::sort(toCheck.begin(), toCheck.end());
  }
  // Checking builds each level once, so it needs an engine of its own.
  Engine engine(ToolEngine(1));
  int problems = 0;
  for (const auto& file : toCheck) {
    std::string error;
    if (!LoadGameLevel(file, error)) {
      std::cout << error << '\n';
      // The loader's message holds one problem per line with no newline at the end, so "a\nb"
      // counts as 2.
      problems += static_cast<int>(std::count(error.begin(), error.end(), '\n')) + 1;
    }
    engine.Tick();  // lets each check build go before the next
  }
  if (problems > 0) return 1;
  std::cout << "checked " << toCheck.size() << " level files: no problems\n";
  return 0;
}

std::optional<std::vector<InputCommand>> ReadInputScript(const std::string& path) {
  // The parser passed here also fixes the template's command type.
  return ReadScript(path, "input script", ParseInputScript);
}

std::optional<std::vector<UiCommand>> ReadUiScript(const std::string& path) {
  return ReadScript(path, "interface script", ParseUiScript);
}

int Simulate(const CommonOptions& common, const SimOptions& sim) {
  if (!OpenToolLog(common)) return 1;
  const auto script = ReadInputScript(sim.input);
  if (!script) return 2;
  Log::Info("simulating {} with the joystick script {}", sim.level, sim.input);

  // A simulation is not a launch: a fresh store in memory, nothing saved.
  SimulationReport report;
  std::string error;
  // The report is printed only on success, so standard output carries either the whole JSON or
  // nothing from here.
  if (!SimulateLevel(common.seed.value_or(1), common.watchAds, sim.level, *script, sim.maxSeconds, report, error)) {
    std::cerr << "blastpath: " << error << '\n';
    return 1;
  }
  std::cout << report.ToJson().dump(2) << '\n';
  return 0;
}
