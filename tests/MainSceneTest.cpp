#include <gtest/gtest.h>

#include "audio/SoundBank.h"
#include "core/GameController.h"
#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "objects/GameLevelObjects.h"
#include "platform/Application.h"
#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/LoadingInterface.h"
#include "ui/LoadingScene.h"
#include "ui/MainScene.h"
#include "ui/PlayingPanel.h"

namespace {

// Every clip of the game's bank, each a hundredth of a second long; counts what was synthesized.
std::vector<SoundBank::Recipe> ShortRecipes(int& synthesized) {
  const SoundBank real;  // recipes only: nothing is synthesized
  std::vector<SoundBank::Recipe> recipes;
  for (size_t i = 0; i < real.StepCount(); ++i)
    recipes.push_back({real.StepRecipe(i).name, 0.01f, real.StepRecipe(i).loop, [&synthesized](float seconds, uint32_t) {
                         ++synthesized;
                         return std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.25f);
                       }});
  return recipes;
}

TEST(MainSceneLoadTest, TheLoadingScreenLoadsTheGameAndHandsOverToTheNextLevel) {
  auto clock = std::make_unique<ManualClock>(DateTime::FromCivil(2024, 3, 5, 14, 7, 9));
  ManualClock& time = *clock;
  EngineSetup setup;
  setup.clock = std::move(clock);
  setup.random = std::make_unique<SeededRandom>(3);
  setup.prefs = PreferenceStore::InMemory();
  setup.assetsFolder = Application::AssetsFolder();  // the shipped levels
  Engine engine(std::move(setup));
  int synthesized = 0;
  SoundBank bank(ShortRecipes(synthesized));
  const std::unique_ptr<AudioDevice> device = AudioDevice::Null();
  GameOptions options;
  options.levelLoader = LoadGameLevel;

  MainSceneLoad main(engine, std::move(options), {bank, *device, nullptr}, false);
  LoadingScene& loading = BuildLoadingScreen(engine.scene());
  loading.mainSceneSteps = main.Steps();
  double handedOverAt = -1.0;
  loading.activateMainScene = [&] {
    handedOverAt = engine.time().time;
    main.Activate(loading.gameObject());
  };
  const auto frame = [&] {
    time.Advance(1.0 / 60.0);
    engine.Tick();
  };

  // The bar needs four seconds at its speed, however fast the load.
  while (engine.time().time < 3.9) frame();
  EXPECT_LT(handedOverAt, 0.0);
  EXPECT_EQ(synthesized, static_cast<int>(bank.StepCount())) << "every sound came from a loading step";
  ASSERT_NE(GameController::Instance, nullptr) << "the main scene is built behind the loading screen";
  EXPECT_EQ(LevelManage::Instance->GetCurrentLevelMap(), nullptr);
  while (handedOverAt < 0.0 && engine.time().time < 6.0) frame();
  ASSERT_GE(handedOverAt, 4.0);
  for (int i = 0; i < 30; ++i) frame();

  EXPECT_EQ(engine.scene().Find("LoadingCanvas"), nullptr);
  ASSERT_NE(PlayingPanel::Instance, nullptr);
  EXPECT_TRUE(PlayingPanel::Instance->IsActive());
  EXPECT_EQ(PlayingPanel::Instance->levelText->text, "LEVEL 1");
  EXPECT_NE(LevelManage::Instance->GetCurrentLevelMap(), nullptr);
  EXPECT_TRUE(GameController::Instance->isPlaying);
  EXPECT_NE(GameLinks::Get().sound, nullptr);
  EXPECT_EQ(synthesized, static_cast<int>(bank.StepCount())) << "nothing synthesized twice";
}

}  // namespace
