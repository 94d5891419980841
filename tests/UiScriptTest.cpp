// Interface scripts: what the reader refuses, and the headless game they play, tapping buttons
// through the interface's hit test as a finger would.

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "core/ToolEngine.h"
#include "objects/GameLevelObjects.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UICanvas.h"
#include "ui/HeadlessGame.h"
#include "ui/InterfaceTaps.h"
#include "ui/PlayingPanel.h"
#include "ui/ShopPanel.h"
#include "ui/UiScript.h"

namespace {

// Hands the text to the reader as a stream. On a refused script the result is empty and `error`
// holds the message.
std::optional<std::vector<UiCommand>> Parse(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return ParseUiScript(in, error);
}

TEST(UiScript, ReadsEachCommandWithNamesAndFilesToTheEndOfTheLine) {
  std::string error;
  const auto script = Parse(
      "# the coin shop\n"
      "tap   coin shop  \n"
      "wait 0.5\n"
      "\n"
      "shot pictures/coin shop.png  # after the offer\n"
      "level 12\n"
      "back\n",
      error);
  ASSERT_TRUE(script) << error;
  // Seven lines give five commands: the comment line and the blank line make none.
  ASSERT_EQ(script->size(), 5u);
  using Kind = UiCommand::Kind;
  EXPECT_EQ((*script)[0].kind, Kind::Tap);
  EXPECT_EQ((*script)[0].name, "coin shop");
  EXPECT_EQ((*script)[0].line, 2);
  EXPECT_EQ((*script)[1].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ((*script)[1].seconds, 0.5);
  EXPECT_EQ((*script)[2].kind, Kind::Shot);
  // The blank inside the file name is kept, while the comment after it and the blanks before that
  // comment are cut off.
  EXPECT_EQ((*script)[2].file, "pictures/coin shop.png");
  EXPECT_EQ((*script)[3].kind, Kind::Level);
  EXPECT_EQ((*script)[3].level, 12);
  EXPECT_EQ((*script)[3].line, 6);
  EXPECT_EQ((*script)[4].kind, Kind::Back);
}

TEST(UiScript, ABadLineIsNamed) {
  struct Case {
    const char* script;
    const char* error;
  };
  // Each expected error is the start of the message, so a case may stop before the part that an
  // earlier case spells out. Among the numbers are ones that convert but are no use: nan, values
  // outside 0 to 3600, a fraction and 1e300, which no int can hold.
  for (const Case c : {Case{"wait 1\n\njump 3\n", "line 3: unknown command \"jump\" (tap, back, wait, shot, level)"},
                       Case{"back home\n", "line 1: back takes nothing after it"},
                       Case{"Tap skip\n", "line 1: unknown command \"Tap\""},
                       Case{"tap\n", "line 1: tap takes the name of a button"},
                       Case{"wait soon\n", "line 1: wait takes a number of seconds from 0 to 3600"},
                       Case{"wait -1\n", "line 1: wait takes a number of seconds"},
                       Case{"wait nan\n", "line 1: wait takes a number of seconds"},
                       Case{"wait 1 2\n", "line 1: wait takes a number of seconds"},
                       Case{"wait 4000\n", "line 1: wait takes a number of seconds"},
                       Case{"level 0\n", "line 1: level takes a level number"},
                       Case{"level 2.5\n", "line 1: level takes a level number"},
                       Case{"level 1e300\n", "line 1: level takes a level number"},
                       Case{"level two\n", "line 1: level takes a level number"},
                       Case{"shot\n", "line 1: shot takes the name of a .png file"},
                       Case{"shot picture.jpg\n", "line 1: shot takes the name of a .png file"}}) {
    std::string error;
    EXPECT_FALSE(Parse(c.script, error)) << c.script;
    // rfind with position 0 can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave: " << error;
  }
}

// The game as `run --headless --ui-script` plays it, with the shipped levels and its
// preferences in memory.
class HeadlessGameTest : public ::testing::Test {
 protected:
  // The screen sizes are set through static calls and not kept in the fixture, so each test sets
  // them again and does not depend on what ran before it.
  HeadlessGameTest() {
    Camera::SetScreenSize(540, 960);
    UICanvas::SetScreenSize(540, 960);
    options.levelLoader = LoadGameLevel;
  }
  // Plays `text`, drawing no shot; the error of the line that failed, or "" when all ran.
  std::string Play(HeadlessGame& game, const std::string& text) {
    // A script that cannot be read fails the test here and also returns the reader's message, so a
    // caller that expects "" fails as well.
    std::string error;
    const auto script = Parse(text, error);
    EXPECT_TRUE(script) << error;
    if (!script) return error;
    // Reports success without drawing, so a shot line would not stop the script.
    const ShotTaker noShot = [](const std::filesystem::path&, std::string&) { return true; };
    return PlayUiScript(game, *script, noShot, error) ? "" : error;
  }

  // The engine belongs to the fixture and so outlives the HeadlessGame that each test builds on it
  // as a local.
  Engine engine{ToolEngine(1)};
  GameOptions options;
};

TEST_F(HeadlessGameTest, ATapOnAButtonThatIsNotOnScreenStopsTheScriptAtItsLine) {
  // The options are moved from, so the fixture can supply them to one game per test.
  HeadlessGame game(engine, std::move(options));
  struct Case {
    const char* script;
    const char* error;
  };
  for (const Case c : {
           // No such button; a button of a closed panel.
           Case{"wait 0.2\ntap no such button\n", "line 2: no button named \"no such button\" can be tapped now (on screen: "},
           Case{"tap coin offer\n", "line 1: no button named \"coin offer\" can be tapped now"},
           Case{"wait 0.1\n# a level past the last\nlevel 100000\n", "line 3: there is no normal level 100000 (levels 1 to "},
       }) {
    // The cases share one game. They only wait or fail, so the home screen is still open for the
    // button lists checked below.
    const std::string error = Play(game, c.script);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave: " << error;
  }
  // The error lists the buttons that do take a tap: the home screen's, then the HUD's.
  EXPECT_NE(Play(game, "tap nothing\n").find("(on screen: daily reward, levels, play, "), std::string::npos);
  // The tap on play works and the game stays in the level afterwards, which the replay check below
  // needs.
  EXPECT_NE(Play(game, "tap play\nwait 0.5\ntap nothing\n").find("(on screen: coin shop, home, levels, replay, "), std::string::npos);

  // A greyed button takes no tap.
  std::vector<Button*> buttons;
  PlayingPanel::Instance->gameObject().GetComponentsInChildren(buttons);
  const auto replay = std::find_if(buttons.begin(), buttons.end(), [](Button* b) { return b->gameObject().name == "replay"; });
  ASSERT_NE(replay, buttons.end());
  (*replay)->interactable = false;
  // A greyed button gives the same error as a missing one: a tap looks only at the buttons that
  // can be pressed now.
  EXPECT_EQ(Play(game, "tap replay\n").rfind("line 1: no button named \"replay\" can be tapped now", 0), 0u);
}

TEST_F(HeadlessGameTest, AButtonCoveredByAPopupTakesNoTap) {
  HeadlessGame game(engine, std::move(options));
  ASSERT_EQ(Play(game, "tap play\nwait 0.2\n"), "");
  ASSERT_TRUE(PlayingPanel::Instance->IsActive());
  GameLinks::Get().screens->ShowMessage("MESSAGE", "Hello", [](bool) {});
  game.Wait(0.5);
  std::string error;
  // The HUD and its button are still active here; the tap is refused because the hit test meets
  // the popup first.
  EXPECT_FALSE(game.Tap("coin shop", error)) << "the popup's dimmer is in front of the HUD";
  EXPECT_FALSE(ShopPanel::Instance->IsActive());
  // The list holds just the buttons that would take a tap, so the covered HUD is absent from it.
  EXPECT_EQ(game.ButtonNames(), std::vector<std::string>{"ok"});
  EXPECT_TRUE(game.Tap("ok", error)) << error;
  game.Wait(0.5);
  EXPECT_TRUE(game.Tap("coin shop", error)) << error;
  EXPECT_TRUE(ShopPanel::Instance->IsActive());
}

TEST_F(HeadlessGameTest, ATapNamesOneButton) {
  HeadlessGame game(engine, std::move(options));
  ASSERT_EQ(Play(game, "tap play\nwait 0.5\n"), "");
  // The twin must leave the HUD's own button uncovered: if it lay on top, one button would be left
  // to tap and the name would no longer be ambiguous.
  GameObject& twin = engine.scene().CreateObject("coin shop", engine.scene().Find("Canvas"));
  twin.AddComponent<UIRect>().size = {200, 200};
  int pressed = 0;
  twin.AddComponent<Button>().onClick = [&pressed] { ++pressed; };
  std::string error;
  EXPECT_FALSE(game.Tap("coin shop", error));
  EXPECT_EQ(error, "2 buttons named \"coin shop\" can be tapped now: a tap needs one");
  // An ambiguous tap presses neither button, rather than the first or the topmost.
  EXPECT_EQ(pressed, 0);
  EXPECT_FALSE(ShopPanel::Instance->IsActive());

  // The lookup uses the object's current name, so renaming is enough to make both names unique.
  twin.name = "twin";
  EXPECT_TRUE(game.Tap("twin", error)) << error;
  EXPECT_EQ(pressed, 1);
}

TEST_F(HeadlessGameTest, LevelLeavesTheOpenScreenForTheHudOverThatLevel) {
  HeadlessGame game(engine, std::move(options));
  // The first tap comes before anything was laid out or drawn.
  EXPECT_EQ(Play(game, "tap play\nwait 0.5\ntap coin shop\nwait 0.5\nlevel 3\nwait 0.5\n"), "");
  // The script never closes the shop, so it is the level command that left it.
  EXPECT_FALSE(ShopPanel::Instance->IsActive());
  EXPECT_TRUE(PlayingPanel::Instance->IsActive());
  EXPECT_EQ(LevelManage::Instance->currentLevel, 3);
  EXPECT_EQ(PlayingPanel::Instance->levelText->text, "LEVEL 3");
}

}  // namespace
