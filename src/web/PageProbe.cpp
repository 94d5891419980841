// What the page's scripts may ask the running game, as one JSON text: the level on screen and
// its outcome, the saved coins and progress of normal level 1, whether a press would launch the
// rocket, the buttons that take a tap and the joystick. Points are fractions of the canvas (0 to
// 1 from its top-left corner), so that they hold at every scale the page draws it at (the
// joystick's range is a fraction of the width). The browser test plays through it.

#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "core/LevelManage.h"
#include "platform/Joystick.h"
#include "platform/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UICanvas.h"
#include "player/BulletController.h"
#include "player/BulletUIManage.h"
#include "ui/InterfaceTaps.h"
#include "ui/PlayingPanel.h"

namespace {

nlohmann::json CanvasFraction(Vector2 canvasPoint) {
  const Vector2 pixel = UICanvas::ToPixels().Apply(canvasPoint);
  const Vector2 screen = UICanvas::size() * UICanvas::scale();
  return {{"x", pixel.x / screen.x}, {"y", pixel.y / screen.y}};
}

nlohmann::json Probe() {
  nlohmann::json state;
  if (const LevelManage* levels = LevelManage::Instance) {
    state["mode"] = levels->currentMode;
    state["level"] = levels->currentLevel;
    state["levelLoaded"] = levels->GetCurrentLevelMap() != nullptr;
  }
  if (const GameController* game = GameController::Instance) {
    state["playing"] = game->isPlaying;
    state["win"] = game->isWin;
  }
  if (const BulletUIManage* shots = BulletUIManage::Instance) state["shotsLeft"] = shots->CurrentNumberOfButtlet;
  if (const BulletController* rocket = BulletController::Instance) state["readyToLaunch"] = rocket->IsReadyToLaunch();
  state["coins"] = Prefs::GetInt("GEM");
  state["normalLevel1"] = Prefs::GetInt(LevelManage::StateKey(0, 1));
  nlohmann::json buttons = nlohmann::json::array();
  for (const InterfaceTaps::TapTarget& target : InterfaceTaps::TapTargets(Engine::Current().scene()))
    buttons.push_back({{"name", target.name}, {"at", CanvasFraction(target.point)}});
  state["buttons"] = buttons;
  if (PlayingPanel::Instance && PlayingPanel::Instance->joystick) {
    const Joystick& joystick = *PlayingPanel::Instance->joystick;
    state["joystick"] = {{"shown", joystick.IsShown()},
                         {"at", CanvasFraction(joystick.BasePosition())},
                         {"range", joystick.handleRange / UICanvas::size().x}};
  }
  return state;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* blastpath_probe() {
  static std::string text;
  text = Probe().dump();
  return text.c_str();
}
