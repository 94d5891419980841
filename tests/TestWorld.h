#pragma once
// A fresh engine for one test: a manual clock, seeded random numbers, an in-memory preference
// store (unless one is given) and a temporary folder for assets and data files.

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/Application.h"
#include "platform/scene/Engine.h"

class TempFolder {
 public:
  TempFolder() {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() / ("blastpath-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `text` to a file below the folder, creating its parent folders.
  std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
  }

 private:
  std::filesystem::path path_;
};

class TestWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit TestWorld(std::unique_ptr<Random> random = std::make_unique<SeededRandom>(7),
                     std::unique_ptr<PreferenceStore> prefs = PreferenceStore::InMemory()) {
    auto manualClock = std::make_unique<ManualClock>(DateTime::FromCivil(2024, 3, 5, 14, 7, 9));
    clock = manualClock.get();
    EngineSetup setup;
    setup.clock = std::move(manualClock);
    setup.random = std::move(random);
    setup.prefs = std::move(prefs);
    setup.assetsFolder = folder.path() / "assets";
    // The shipped skeletons, file by file so that a test's own files stay in its folder;
    // the skin catalogue too; levels and other assets are the test's own.
    std::filesystem::create_directories(setup.assetsFolder / "skeletons");
    for (const auto& skeleton : std::filesystem::directory_iterator(Application::AssetsFolder() / "skeletons"))
      std::filesystem::create_symlink(skeleton.path(), setup.assetsFolder / "skeletons" / skeleton.path().filename());
    std::filesystem::create_symlink(Application::AssetsFolder() / "catalogue.json", setup.assetsFolder / "catalogue.json");
    setup.dataFolder = folder.path() / "data";
    std::filesystem::create_directories(setup.dataFolder);
    engine = std::make_unique<Engine>(std::move(setup));
  }

  // One frame of `seconds` real time.
  void Frame(double seconds = kFrame) {
    clock->Advance(seconds);
    engine->Tick();
  }
  // Frames of 1/60 s until `seconds` have passed.
  void Run(double seconds) {
    const long long frames = static_cast<long long>(seconds / kFrame + 0.5);
    for (long long i = 0; i < frames; ++i) Frame();
  }

  TempFolder folder;
  ManualClock* clock = nullptr;
  std::unique_ptr<Engine> engine;
};
