/*
 * Runs the loading screen and the main scene's load together on a manual clock, checking that
 * level files are spread over frames, that sounds are synthesized on another thread, and that the
 * home screen takes over at the end. StartLoading wires the pieces: wrapped sound recipes count
 * the thread they run on, a wrapped level loader counts files, and the loading screen gets the
 * load's steps and a callback for the handover. A test calls it first, then drives frames until
 * some condition holds and asserts on those counters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "audio/SoundBank.h"
#include "core/GameController.h"
#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "economy/KeyUI.h"
#include "objects/GameLevelObjects.h"
#include "platform/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/HomePanel.h"
#include "ui/InterfaceTaps.h"
#include "ui/LoadingInterface.h"
#include "ui/LoadingScene.h"
#include "ui/MainScene.h"
#include "ui/PlayingPanel.h"

namespace {

// Where the recipes of a bank ran.
struct SynthesisThreads {
  // Atomic because the test thread reads the counts while recipes may still be running on the
  // worker.
  std::atomic<int> onMainThread{0};
  std::atomic<int> elsewhere{0};
  int total() const { return onMainThread + elsewhere; }
};

// The real recipes of the game's bank, or (short) each a hundredth of a second long; every one
// counts the thread it runs on.
std::vector<SoundBank::Recipe> WatchedRecipes(SynthesisThreads& threads, bool shortClips) {
  const SoundBank real;  // recipes only: nothing is synthesized
  // Taken when the recipes are built, so this has to be called on the thread that later ticks the
  // engine; otherwise the two counts would swap meaning.
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<SoundBank::Recipe> recipes;
  for (size_t i = 0; i < real.StepCount(); ++i) {
    SoundBank::Recipe recipe = real.StepRecipe(i);
    if (shortClips) {
      recipe.seconds = 0.01f;
      recipe.make = [](float seconds, uint32_t) {
        return std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.25f);
      };
    }
    // The capture moves the inner function out before the assignment replaces it, so the wrapper
    // calls the earlier recipe and not itself. The counters are held by reference and must outlive
    // every run of the recipe.
    recipe.make = [make = std::move(recipe.make), mainThread, &threads](float seconds, uint32_t seed) {
      // Counted before the samples are made, so a recipe shows in the total as soon as it begins.
      ++(std::this_thread::get_id() == mainThread ? threads.onMainThread : threads.elsewhere);
      return make(seconds, seed);
    };
    recipes.push_back(std::move(recipe));
  }
  return recipes;
}

// The loading screen over the main scene with the shipped levels, as the window runs it, frame
// by frame on a manual clock; counts the level files read in each frame and times each frame.
class MainSceneLoadTest : public ::testing::Test {
 public:
  MainSceneLoadTest() {
    // The raw pointer is taken before ownership moves into the setup; Frame needs it to advance
    // the time.
    auto manualClock = std::make_unique<ManualClock>(DateTime::FromCivil(2024, 3, 5, 14, 7, 9));
    clock = manualClock.get();
    EngineSetup setup;
    setup.clock = std::move(manualClock);
    setup.random = std::make_unique<SeededRandom>(3);
    setup.prefs = PreferenceStore::InMemory();
    setup.assetsFolder = Application::AssetsFolder();  // the shipped levels
    engine = std::make_unique<Engine>(std::move(setup));
  }

  void StartLoading(bool shortClips) {
    bank = std::make_unique<SoundBank>(WatchedRecipes(synthesis, shortClips));
    GameOptions options;
    // Counts, then passes on to the real loader. The counter is a plain int, so the loader has to
    // run on the thread that ticks the engine.
    options.levelLoader = [this](const std::filesystem::path& file, std::string& error) {
      ++levelFilesThisFrame;
      return LoadGameLevel(file, error);
    };
    main = std::make_unique<MainSceneLoad>(*engine, std::move(options), SoundOutput{*bank, *device, nullptr}, false);
    LoadingScene& loading = BuildLoadingScreen(engine->scene());
    loading.mainSceneSteps = main->Steps();
    loading.activateMainScene = [this, &loading] {
      handedOverAt = engine->time().time;
      main->Activate(loading.gameObject());
    };
  }

  void Frame() {
    // Game time moves by a fixed sixtieth of a second, while the cost of the tick is measured on
    // the steady clock. A slow machine therefore changes longestFrameMs but not what happens in
    // which frame.
    clock->Advance(1.0 / 60.0);
    // Reset before the tick and folded in after it: frames that read 1, 1 and 0 files give a
    // maximum of 1 and a total of 2.
    levelFilesThisFrame = 0;
    const auto start = std::chrono::steady_clock::now();
    engine->Tick();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    longestFrameMs = std::max(longestFrameMs, spent.count());
    mostLevelFilesInAFrame = std::max(mostLevelFilesInAFrame, levelFilesThisFrame);
    levelFilesRead += levelFilesThisFrame;
  }
  // Frames until `done`; the worker gets real time between them, however slow the machine.
  template <typename Done>
  void FramesUntil(Done done) {
    // The limit is about 333 seconds of game time and turns a load that never ends into a failure,
    // so callers must still check the condition afterwards.
    for (int i = 0; i < 20000 && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  int CatalogueSize() const {
    int levels = 0;
    for (int count : LevelManage::Instance->numberOfLevels) levels += count;
    return levels;
  }

  ManualClock* clock = nullptr;
  // Members are destroyed in reverse order, so main goes first, while the bank, the counters, the
  // device and the engine it was given still exist.
  std::unique_ptr<Engine> engine;
  const std::unique_ptr<AudioDevice> device = AudioDevice::Null();
  SynthesisThreads synthesis;
  std::unique_ptr<SoundBank> bank;
  std::unique_ptr<MainSceneLoad> main;
  // Engine time of the handover in seconds; negative until it has happened.
  double handedOverAt = -1.0;
  int levelFilesThisFrame = 0;
  int mostLevelFilesInAFrame = 0;
  int levelFilesRead = 0;
  double longestFrameMs = 0.0;
};

TEST_F(MainSceneLoadTest, TheLoadingScreenLoadsTheGameAndHandsOverToTheHomeScreen) {
  StartLoading(true);

  // Stops at the first frame that has a GameController, to look at the state between building the
  // scene and handing over.
  FramesUntil([] { return GameController::Instance != nullptr; });
  ASSERT_NE(GameController::Instance, nullptr) << "the main scene is built behind the loading screen";
  EXPECT_LT(handedOverAt, 0.0);
  EXPECT_EQ(synthesis.total(), static_cast<int>(bank->StepCount())) << "every sound is in before the scene is built";
  EXPECT_EQ(synthesis.onMainThread, 0) << "sounds are synthesized off the main thread";
  EXPECT_EQ(LevelManage::Instance->GetCurrentLevelMap(), nullptr);
  FramesUntil([this] { return handedOverAt >= 0.0; });
  ASSERT_GE(handedOverAt, 4.0) << "the bar needs four seconds at its speed, however fast the load";
  EXPECT_EQ(levelFilesRead, CatalogueSize()) << "the whole catalogue is read while loading, each file once";
  EXPECT_EQ(mostLevelFilesInAFrame, 1) << "one level file a frame";
  for (int i = 0; i < 30; ++i) Frame();

  EXPECT_EQ(engine->scene().Find("LoadingCanvas"), nullptr);
  ASSERT_NE(HomePanel::Instance, nullptr);
  EXPECT_TRUE(HomePanel::Instance->IsActive());
  ASSERT_NE(KeyUI::Instance, nullptr);
  EXPECT_TRUE(KeyUI::Instance->IsActive()) << "the key display shows with the home screen";
  ASSERT_NE(PlayingPanel::Instance, nullptr);
  EXPECT_FALSE(PlayingPanel::Instance->IsActive());
  EXPECT_EQ(LevelManage::Instance->GetCurrentLevelMap(), nullptr) << "no level runs behind the home screen";
  EXPECT_FALSE(GameController::Instance->isPlaying);
  EXPECT_NE(GameLinks::Get().sound, nullptr);

  std::string error;
  ASSERT_TRUE(InterfaceTaps::Tap(engine->scene(), "play", error)) << error;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(HomePanel::Instance->IsActive());
  EXPECT_TRUE(PlayingPanel::Instance->IsActive());
  EXPECT_EQ(PlayingPanel::Instance->levelText->text, "LEVEL 1");
  EXPECT_NE(LevelManage::Instance->GetCurrentLevelMap(), nullptr);
  EXPECT_TRUE(GameController::Instance->isPlaying);
  EXPECT_EQ(levelFilesRead, CatalogueSize()) << "starting the level reads nothing";
  EXPECT_EQ(synthesis.total(), static_cast<int>(bank->StepCount())) << "nothing synthesized twice";
}

// The real bank, to see the longest frame of a real load (recorded, not asserted: the timing
// target is the loading benchmark's).
TEST_F(MainSceneLoadTest, ARealLoadSynthesizesEverySoundOffTheMainThread) {
  StartLoading(false);
  FramesUntil([this] { return handedOverAt >= 0.0; });
  ASSERT_GE(handedOverAt, 0.0);
  EXPECT_TRUE(bank->IsComplete());
  EXPECT_EQ(synthesis.onMainThread, 0);
  EXPECT_EQ(synthesis.elsewhere, static_cast<int>(bank->StepCount()));
  EXPECT_EQ(mostLevelFilesInAFrame, 1);
  RecordProperty("longest_loading_frame_us", static_cast<int>(longestFrameMs * 1000.0));
  std::printf("longest loading frame: %.2f ms\n", longestFrameMs);
}

// The window closes while the worker is still synthesizing: it stops and is waited for.
TEST_F(MainSceneLoadTest, ClosingDuringTheLoadStopsTheSoundWorker) {
  StartLoading(false);
  // Ends once a recipe has begun, not finished, so the load is closed with synthesis under way.
  FramesUntil([this] { return synthesis.total() > 0; });
  main.reset();
  const int synthesizedWhenClosed = synthesis.total();
  // Real time in which a worker that was still alive would start another recipe and raise the
  // count.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(synthesis.total(), synthesizedWhenClosed) << "nothing is synthesized once the scene is gone";
  // An incomplete bank shows that the worker was cut short rather than having finished before the
  // close.
  EXPECT_FALSE(bank->IsComplete());
  EXPECT_EQ(synthesis.onMainThread, 0);
}

}  // namespace
