#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sstream>

#include <sys/wait.h>

#include "ForkedChild.h"
#include "TestWorld.h"
#include "core/GameController.h"
#include "economy/CoinManage.h"
#include "economy/SkinAndGunManage.h"
#include "objects/GameLevelObjects.h"
#include "platform/Prefs.h"
#include "player/PlayerController.h"
#include "ui/HeadlessGame.h"
#include "ui/ShopItemButton.h"
#include "ui/ShopSkinPanel.h"
#include "ui/UiScript.h"

namespace {

// The game as the interface scripts play it, on the shipped levels.
struct ScriptedGame {
  explicit ScriptedGame(std::unique_ptr<PreferenceStore> prefs = PreferenceStore::InMemory())
      : world(std::make_unique<SeededRandom>(7), std::move(prefs)) {
    std::filesystem::create_symlink(Application::AssetsFolder() / "levels", world.folder.path() / "assets" / "levels");
    GameOptions options;
    options.levelLoader = LoadGameLevel;
    game = std::make_unique<HeadlessGame>(*world.engine, std::move(options));
  }

  TestWorld world;
  std::unique_ptr<HeadlessGame> game;
};

class ShopFlowTest : public ::testing::Test {
 public:
  void Play(const std::string& script) {
    std::istringstream in(script);
    std::string error;
    const auto commands = ParseUiScript(in, error);
    ASSERT_TRUE(commands) << error;
    const ShotTaker noShots = [](const std::filesystem::path&, std::string&) { return true; };
    ASSERT_TRUE(PlayUiScript(*scripted.game, *commands, noShots, error)) << error;
  }

  ScriptedGame scripted;
};

TEST_F(ShopFlowTest, ASkinBoughtFromTheHudIsWornInTheLevelAndTheNext) {
  const SkinData& skin = *SkinAndGunManage::Instance->GetSkinData(1);
  ASSERT_GT(skin.price, 0) << "the second skin is bought with coins";
  CoinManage::SetGem(skin.price);
  Play("tap play\nwait 1\ntap skins\nwait 0.5\ntap item 2\nwait 0.5\ntap buy 2\nwait 0.5\ntap shop close\nwait 0.5\n");
  EXPECT_EQ(CoinManage::GetGem(), 0);
  EXPECT_EQ(Prefs::GetInt("SKIN_1"), 1);
  EXPECT_EQ(Prefs::GetInt("SKIN_SELECTED"), 1);
  ASSERT_NE(PlayerController::Instance, nullptr);
  EXPECT_EQ(PlayerController::Instance->anim->SkinName(), skin.name) << "the level's player is dressed as the shop closes";
  Play("level 2\nwait 0.5\n");
  EXPECT_EQ(PlayerController::Instance->anim->SkinName(), skin.name);
}

// Runs `act` on the game saved in `file` in a child process, which is killed between a grant and
// what is stored with it (`midway`), or once `act` is done. The store as the child left it.
std::unique_ptr<PreferenceStore> KilledWhile(const std::filesystem::path& file, bool midway,
                                             const std::function<void()>& act) {
  // The child tells the parent where it is, then waits to be killed.
  const ForkedChild child = ForkWithPipe([&](int writer) {
    ScriptedGame game(PreferenceStore::Open(file));
    const auto ready = [writer] {
      SignalReady(writer);
    };
    if (midway) SkinAndGunManage::Instance->onItemGranted = ready;
    act();
    ready();
    return 0;
  });
  if (child.pid < 0) {
    ADD_FAILURE() << "no child process";
    return PreferenceStore::Open(file);
  }
  int status = 0;
  const bool reached = KillWhenSignalled(child, status);
  EXPECT_TRUE(reached) << "the child ended early, status " << status;
  return PreferenceStore::Open(file);
}

// A purchase is one transaction: the skin and its price are saved together or neither.
TEST(ShopPurchase, AKilledPurchaseSavesTheSkinAndItsPriceTogetherOrNeither) {
  for (const bool midway : {true, false}) {
    SCOPED_TRACE(midway ? "killed between the grant and the payment" : "killed right after");
    TempFolder folder;
    const auto file = folder.path() / "prefs.db";
    int price = 0;
    {
      ScriptedGame game(PreferenceStore::Open(file));
      price = SkinAndGunManage::Instance->GetSkinData(1)->price;
      CoinManage::SetGem(price);
    }
    const auto store = KilledWhile(file, midway, [] {
      ShopSkinPanel::Instance->Active();
      ShopSkinPanel::Instance->listButton[1]->CheckBuyItem();
    });
    EXPECT_EQ(store->GetInt("GEM"), midway ? price : 0);
    EXPECT_EQ(store->GetInt("SKIN_1") == 1, !midway);
    EXPECT_EQ(store->GetInt("SKIN_SELECTED"), midway ? 0 : 1);
  }
}

// The last video's count is saved with its grant: killed between them, the next video still
// unlocks the skin.
TEST(ShopPurchase, AKilledLastVideoKeepsTheSkinWithinReach) {
  for (const bool midway : {true, false}) {
    SCOPED_TRACE(midway ? "killed between the count and the grant" : "killed right after");
    TempFolder folder;
    const auto file = folder.path() / "prefs.db";
    int id = -1, required = 0;
    {
      ScriptedGame game(PreferenceStore::Open(file));
      for (const SkinData& skin : SkinAndGunManage::Instance->listSkinData) {
        if (!skin.isAds) continue;
        id = skin.id;
        required = skin.adsCount;
        break;
      }
      ASSERT_GE(id, 0) << "the catalogue has a video skin";
      Prefs::SetInt("SKIN__ADSCOUNT" + std::to_string(id), required - 1);
    }
    const auto store = KilledWhile(file, midway, [id] {
      GameController::Instance->isTest = true;  // the video counts at once
      ShopSkinPanel::Instance->Active();
      ShopSkinPanel::Instance->listButton[static_cast<size_t>(id)]->ButtonAds();
    });
    EXPECT_EQ(store->GetInt("SKIN__ADSCOUNT" + std::to_string(id)), midway ? required - 1 : required);
    EXPECT_EQ(store->GetInt("SKIN_" + std::to_string(id)) == 1, !midway);
  }
}

}  // namespace
