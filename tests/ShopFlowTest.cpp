#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include <sys/wait.h>

#include "ForkedChild.h"
#include "TestWorld.h"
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
  Play("wait 1\ntap skins\nwait 0.5\ntap item 2\nwait 0.5\ntap buy 2\nwait 0.5\ntap shop close\nwait 0.5\n");
  EXPECT_EQ(CoinManage::GetGem(), 0);
  EXPECT_EQ(Prefs::GetInt("SKIN_1"), 1);
  EXPECT_EQ(Prefs::GetInt("SKIN_SELECTED"), 1);
  ASSERT_NE(PlayerController::Instance, nullptr);
  EXPECT_EQ(PlayerController::Instance->anim->SkinName(), skin.name) << "back in the paused level";
  Play("level 2\nwait 0.5\n");
  EXPECT_EQ(PlayerController::Instance->anim->SkinName(), skin.name);
}

// The shop's purchase is one transaction: a child process buys and is killed between the grant
// and the payment, or right after both; the store then holds neither or both.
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
    // The child tells the parent where it is, then waits to be killed.
    const ForkedChild child = ForkWithPipe([&](int writer) {
      ScriptedGame game(PreferenceStore::Open(file));
      const auto ready = [writer] {
        const char byte = 1;
        if (write(writer, &byte, 1) != 1) _exit(3);
        for (;;) pause();
      };
      if (midway) SkinAndGunManage::Instance->onItemGranted = ready;
      ShopSkinPanel::Instance->Active();
      ShopSkinPanel::Instance->listButton[1]->CheckBuyItem();
      ready();
      return 0;
    });
    ASSERT_GE(child.pid, 0);
    char byte = 0;
    const bool reached = read(child.reader, &byte, 1) == 1;
    close(child.reader);
    kill(child.pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    ASSERT_TRUE(reached) << "the child ended early, status " << status;

    const auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("GEM"), midway ? price : 0);
    EXPECT_EQ(store->GetInt("SKIN_1") == 1, !midway);
    EXPECT_EQ(store->GetInt("SKIN_SELECTED"), midway ? 0 : 1);
  }
}

}  // namespace
