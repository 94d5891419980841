#include "app/Commands.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "platform/Application.h"
#include "platform/Log.h"

namespace {

std::atomic<bool> interrupted{false};

// The data folder with the log file opened in it, or empty after printing why not.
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

std::optional<int32_t> ParseInt32(const std::string& text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void PrintValue(const PrefValue& value) {
  if (const auto* number = std::get_if<int32_t>(&value))
    std::cout << *number << '\n';
  else
    std::cout << std::get<std::string>(value) << '\n';
}

}  // namespace

int RunGame(const CommonOptions& common, const RunOptions& run) {
  const std::filesystem::path folder = OpenDataFolder(common);
  if (folder.empty()) return 1;

  // Headless runs repeat exactly: a seeded generator and a clock that moves one frame at a time.
  auto ownedManualClock = run.headless ? std::make_unique<ManualClock>(SystemClock().Now()) : nullptr;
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

  if (!run.headless)
    std::cout << "Blastpath " << Application::version()
              << ": no window in this build yet; running the game loop headless (Ctrl+C stops it)" << std::endl;
  std::signal(SIGINT, [](int) { interrupted = true; });
  std::signal(SIGTERM, [](int) { interrupted = true; });

  GameOptions options;
  options.watchAds = common.watchAds;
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
  nextFrame();
  game.Boot();
  while (!interrupted && (!run.frames || frame < *run.frames)) {
    nextFrame();
    engine.Tick();
  }
  Log::Info("stopped after {} frames", frame);
  return 0;
}

int PrefsDump(const CommonOptions& common) {
  const std::filesystem::path folder = OpenDataFolder(common);
  if (folder.empty()) return 1;
  const auto store = PreferenceStore::Open(folder / "prefs.db");
  nlohmann::ordered_json all = nlohmann::ordered_json::object();
  for (const auto& [key, value] : store->All())
    std::visit([&all, &key](const auto& held) { all[key] = held; }, value);
  // Stored text may be any bytes: invalid UTF-8 is shown with replacement characters.
  std::cout << all.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  return 0;
}

int PrefsGet(const CommonOptions& common, const std::string& key) {
  const std::filesystem::path folder = OpenDataFolder(common);
  if (folder.empty()) return 1;
  const auto store = PreferenceStore::Open(folder / "prefs.db");
  const auto found = store->All().find(key);
  if (found == store->All().end()) return 1;
  PrintValue(found->second);
  return 0;
}

int PrefsSet(const CommonOptions& common, const std::string& key, const std::string& value) {
  const std::filesystem::path folder = OpenDataFolder(common);
  if (folder.empty()) return 1;
  const auto store = PreferenceStore::Open(folder / "prefs.db");
  const std::optional<int32_t> number = ParseInt32(value);
  const bool committed = number ? store->SetInt(key, *number) : store->SetString(key, value);
  if (!committed || !store->IsPersistent()) {
    std::cerr << "blastpath: " << key << " was not saved (see the log)\n";
    return 1;
  }
  return 0;
}
