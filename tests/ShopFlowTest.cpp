#include <gtest/gtest.h>

#include <sstream>

#include "TestWorld.h"
#include "economy/CoinManage.h"
#include "economy/SkinAndGunManage.h"
#include "objects/GameLevelObjects.h"
#include "platform/Prefs.h"
#include "player/PlayerController.h"
#include "ui/HeadlessGame.h"
#include "ui/UiScript.h"

namespace {

// The game as the interface scripts play it, on the shipped levels.
class ShopFlowTest : public ::testing::Test {
 public:
  ShopFlowTest() {
    std::filesystem::create_symlink(Application::AssetsFolder() / "levels", world.folder.path() / "assets" / "levels");
    GameOptions options;
    options.levelLoader = LoadGameLevel;
    game = std::make_unique<HeadlessGame>(*world.engine, std::move(options));
  }

  void Play(const std::string& script) {
    std::istringstream in(script);
    std::string error;
    const auto commands = ParseUiScript(in, error);
    ASSERT_TRUE(commands) << error;
    const ShotTaker noShots = [](const std::filesystem::path&, std::string&) { return true; };
    ASSERT_TRUE(PlayUiScript(*game, *commands, noShots, error)) << error;
  }

  TestWorld world;
  std::unique_ptr<HeadlessGame> game;
};

TEST_F(ShopFlowTest, ASkinBoughtFromTheHudIsWornInTheLevelAndTheNext) {
  const SkinData& skin = *SkinAndGunManage::Instance->GetSkinData(1);
  ASSERT_GT(skin.price, 0) << "the second skin is bought with coins";
  CoinManage::SetGem(skin.price);
  Play("wait 1\ntap skins\nwait 0.5\ntap item 2\nwait 0.5\ntap buy 2\nwait 0.5\ntap shop close\nwait 0.5\n");
  EXPECT_EQ(CoinManage::GetGem(), 0);
  EXPECT_EQ(Prefs::GetInt("SKIN_1"), 1);
  EXPECT_EQ(Prefs::GetInt("SKIN_SELECTED"), 1);
  ASSERT_NE(PlayerController::Instance, nullptr);
  EXPECT_EQ(PlayerController::Instance->anim->SkinName(), skin.name) << "back in the paused level";
  Play("level 2\nwait 0.5\n");
  EXPECT_EQ(PlayerController::Instance->anim->SkinName(), skin.name);
}

}  // namespace
