// The back key in the headless game: the top-most open screen answers it, as its close button
// would; nothing answers while the please-wait overlay blocks the screen.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "core/ToolEngine.h"
#include "objects/GameLevelObjects.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UICanvas.h"
#include "ui/BackKey.h"
#include "ui/BasePanel.h"
#include "ui/HeadlessGame.h"
#include "ui/DailyRewardPanel.h"
#include "ui/GiftPanel.h"
#include "ui/HomePanel.h"
#include "ui/KeyPanel.h"
#include "ui/LosePanel.h"
#include "ui/MessageCallBackPopupPanel.h"
#include "ui/OutOfCoinPanel.h"
#include "ui/PlayingPanel.h"
#include "ui/RatePanel.h"
#include "ui/SelectLevelPanel.h"
#include "ui/SettingPanel.h"
#include "ui/ShopPanel.h"
#include "ui/ShopSkinPanel.h"
#include "ui/SpinRewardPanel.h"
#include "ui/UIManager.h"
#include "ui/WinPanel.h"

namespace {

// Each test gets a fresh engine and builds one game on it, moving `options` into that game. The
// game is a local of the test, so it is destroyed before the engine it runs on. The screen sizes
// are set here, before any game exists.
class BackKeyTest : public ::testing::Test {
 protected:
  BackKeyTest() {
    Camera::SetScreenSize(540, 960);
    UICanvas::SetScreenSize(540, 960);
    options.levelLoader = LoadGameLevel;
  }
  // Taps the named buttons in order, with half a second of game time after each so that the next
  // button can be on screen. An empty list does nothing. A failed tap ends this helper, not the
  // test that called it.
  void TapAll(HeadlessGame& game, const std::vector<std::string>& taps) {
    for (const std::string& name : taps) {
      std::string error;
      ASSERT_TRUE(game.Tap(name, error)) << error;
      game.Wait(0.5);
    }
  }

  Engine engine{ToolEngine(1)};
  GameOptions options;
};

// Opens a screen the game opens by itself at the end of a level.
std::function<void()> AfterLevel(void (*open)(ScreensLink&)) {
  // The links are looked up when the returned function runs, not when the table of cases is built.
  return [open] {
    GameLinks::Get().screens->HideHud();
    open(*GameLinks::Get().screens);
  };
}

TEST_F(BackKeyTest, EachScreenClosesAsItsCloseButtonWould) {
  HeadlessGame game(engine, std::move(options));
  TapAll(game, {"play"});
  struct Case {
    const char* name;
    std::vector<std::string> taps;  // from the HUD; none: `open` opens it
    // A function rather than a pointer, so that the panel's instance is read afresh at each check.
    std::function<BasePanel*()> screen;
    std::function<void()> open = nullptr;
  };
  // All cases run in this order in one game, so what one leaves behind, such as coins or the open
  // level, is what the next starts from.
  const Case cases[] = {
      {"coin shop", {"coin shop"}, [] { return ShopPanel::Instance; }},
      {"settings", {"settings"}, [] { return SettingPanel::Instance; }},
      {"shop", {"skins"}, [] { return ShopSkinPanel::Instance; }},
      {"shop guns", {"skins", "guns tab"}, [] { return ShopSkinPanel::Instance; }},
      {"out of coin", {"skins", "buy 2"}, [] { return OutOfCoinPanel::Instance; }},
      {"spin", {}, [] { return SpinRewardPanel::Instance; }, [] { SpinRewardPanel::Instance->Active(); }},
      {"daily", {}, [] { return DailyRewardPanel::Instance; }, [] { DailyRewardPanel::Instance->Active(); }},
      {"gift", {}, [] { return GiftPanel::Instance; }, AfterLevel([](ScreensLink& s) { s.OpenGiftPanel(); })},
      {"rate", {}, [] { return RatePanel::Instance; }, AfterLevel([](ScreensLink& s) { s.OpenRatePopup(); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapAll(game, c.taps);
    if (c.open) {
      // Screens without taps are opened from code; the wait gives them the same half second a tap
      // gets.
      c.open();
      game.Wait(0.5);
    }
    // Stops the test here, since the next line would go through the null pointer.
    ASSERT_NE(c.screen(), nullptr);
    ASSERT_TRUE(c.screen()->IsActive());
    std::string error;
    ASSERT_TRUE(game.Back(error)) << error;
    game.Wait(0.5);
    EXPECT_FALSE(c.screen()->IsActive());
    // Start each screen from a level again (the gift and rate panels lead on to the win panel).
    if (!PlayingPanel::Instance->IsActive() || WinPanel::Instance->IsActive()) {
      // Closing a panel may end on a screen without the HUD's buttons, which the next case's taps
      // need; loading normal level 1 brings them back.
      std::string playError;
      ASSERT_TRUE(game.PlayNormalLevel(1, playError)) << playError;
      game.Wait(0.2);
    }
  }
}

TEST_F(BackKeyTest, TheChestRoomIsLeftOnlyOnceItsKeysAreSpent) {
  HeadlessGame game(engine, std::move(options));
  TapAll(game, {"play"});
  KeyPanel::Instance->Active();
  game.Wait(0.5);
  std::string error;
  // Back returns true when a screen took the key, even if that screen stays open; the check after
  // the wait tells the two apart.
  EXPECT_TRUE(game.Back(error)) << "the room takes the key, as no way out is shown yet";
  game.Wait(0.5);
  EXPECT_TRUE(KeyPanel::Instance->IsActive());
  // The keys go chest by chest (a chest's skin or gun shows on the gift panel, closed by back
  // too); then the video offer with its decline a moment later, or the way out.
  const KeyPanel& room = *KeyPanel::Instance;
  // Either button counts as a way out, and activeInHierarchy also asks that the objects above the
  // button are active.
  const auto wayOutShown = [&room] {
    return room.ContinueButton->activeInHierarchy() || room.NextButton->activeInHierarchy();
  };
  // Nine is only the upper bound: the loop ends at the first chest after which a way out shows. If
  // none shows after the ninth, the assertion below the loop fails.
  for (int chest = 1; chest <= 9 && !wayOutShown(); ++chest) {
    ASSERT_TRUE(game.Tap("chest " + std::to_string(chest), error)) << error;
    game.Wait(2.0);
    // A gift panel lies over the room and would take the next press, so it is closed before the
    // next chest is tapped.
    if (GiftPanel::Instance->IsActive()) {
      ASSERT_TRUE(game.Back(error)) << error;
      game.Wait(2.0);
    }
  }
  ASSERT_TRUE(wayOutShown());
  ASSERT_TRUE(game.Back(error)) << error;
  game.Wait(0.5);
  EXPECT_FALSE(KeyPanel::Instance->IsActive());
}

TEST_F(BackKeyTest, APopupOverAScreenAnswersFirstAndAQuestionIsAnsweredNo) {
  HeadlessGame game(engine, std::move(options));
  TapAll(game, {"play"});
  TapAll(game, {"coin shop"});
  std::vector<bool> answers;
  GameLinks::Get().screens->ShowMessage("MESSAGE", "Sure?", [&answers](bool yes) { answers.push_back(yes); });
  // This makes the message a yes/no question, which back answers with no. The second message below
  // skips the call, and back answers it with yes.
  MessageCallBackPopupPanel::INSTACNE->SetYNOn(true);
  game.Wait(0.5);
  std::string error;
  ASSERT_TRUE(game.Back(error)) << error;
  game.Wait(0.5);
  // Comparing the whole list also shows that the callback ran exactly once.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(MessageCallBackPopupPanel::INSTACNE->IsActive());
  EXPECT_TRUE(ShopPanel::Instance->IsActive()) << "the screen under the popup stays open";

  // A message with only OK is answered with its OK.
  GameLinks::Get().screens->ShowMessage("MESSAGE", "Done", [&answers](bool yes) { answers.push_back(yes); });
  game.Wait(0.5);
  ASSERT_TRUE(game.Back(error)) << error;
  // No wait comes before this check, so the answer must arrive within the Back call itself.
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(BackKeyTest, NothingAnswersWhileThePleaseWaitOverlayBlocksTheScreen) {
  HeadlessGame game(engine, std::move(options));
  TapAll(game, {"play"});
  TapAll(game, {"coin shop"});
  Qelm::UIManager::Instance->PleaseWaitPanelOn();
  std::string error;
  // A refused press returns false with a reason, and the shop below must still be open. The same
  // press succeeds once the overlay is off, which shows that the overlay alone held it back.
  EXPECT_FALSE(game.Back(error));
  EXPECT_EQ(error, "no open screen answers the back key");
  EXPECT_TRUE(ShopPanel::Instance->IsActive());
  Qelm::UIManager::Instance->PleaseWaitPanelOff();
  EXPECT_TRUE(game.Back(error)) << error;
}

TEST_F(BackKeyTest, BackLeadsHomeFromALevelItsSelectAndItsEndAndAsksThereWhetherToQuit) {
  HeadlessGame game(engine, std::move(options));
  game.Wait(0.5);
  ASSERT_TRUE(HomePanel::Instance->IsActive());
  std::string error;
  ASSERT_TRUE(game.Back(error)) << error;
  game.Wait(0.5);
  ASSERT_TRUE(MessageCallBackPopupPanel::INSTACNE->IsActive()) << "the quit question";
  ASSERT_TRUE(game.Back(error)) << error;  // answered no
  game.Wait(0.5);
  EXPECT_FALSE(MessageCallBackPopupPanel::INSTACNE->IsActive());
  EXPECT_FALSE(engine.quitRequested());

  // Presses back once and expects home, with the HUD closed and no level map left. Every round
  // below ends through it or on the home screen, so the next can begin by tapping "play".
  const auto backHome = [&](const char* from) {
    SCOPED_TRACE(from);
    ASSERT_TRUE(game.Back(error)) << error;
    game.Wait(0.5);
    EXPECT_TRUE(HomePanel::Instance->IsActive());
    EXPECT_FALSE(PlayingPanel::Instance->IsActive());
    EXPECT_EQ(LevelManage::Instance->GetCurrentLevelMap(), nullptr) << "the level is taken down";
  };
  TapAll(game, {"play"});
  backHome("the HUD");
  TapAll(game, {"play", "levels"});
  ASSERT_TRUE(SelectLevelPanel::instance->IsActive());
  ASSERT_TRUE(game.Back(error)) << error;
  game.Wait(0.5);
  EXPECT_FALSE(SelectLevelPanel::instance->IsActive());
  EXPECT_TRUE(HomePanel::Instance->IsActive());
  // Both openers share one signature, so one member pointer type serves the win and the lose
  // panel.
  for (auto open : {&ScreensLink::OpenWinPanel, &ScreensLink::OpenLosePanel}) {
    TapAll(game, {"play"});
    // The HUD is hidden before the end panel opens, in the same order as AfterLevel does it.
    GameLinks::Get().screens->HideHud();
    (GameLinks::Get().screens->*open)();
    game.Wait(1.0);
    backHome("an end panel");
    // Both panels are checked in each round, so neither may remain open over the home screen.
    EXPECT_FALSE(WinPanel::Instance->IsActive());
    EXPECT_FALSE(LosePanel::Instance->IsActive());
  }
}

TEST_F(BackKeyTest, TheQuitQuestionStopsTheGameOnlyOnYes) {
  HeadlessGame game(engine, std::move(options));
  TapAll(game, {"play"});
  BackKey::AskToQuit();
  game.Wait(0.5);
  std::string error;
  // No is tried before yes, because a quit already requested would hide whether no requests one
  // too.
  ASSERT_TRUE(game.Tap("no", error)) << error;
  EXPECT_FALSE(engine.quitRequested());
  BackKey::AskToQuit();
  game.Wait(0.5);
  ASSERT_TRUE(game.Tap("yes", error)) << error;
  // The request is read right after the tap, with no game time between, so the yes must set it at
  // once.
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
