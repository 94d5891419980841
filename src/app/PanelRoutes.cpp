#include "app/PanelRoutes.h"

#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "core/ToolEngine.h"
#include "ui/InterfaceTaps.h"
#include "ui/KeyPanel.h"
#include "ui/PlayingPanel.h"
#include "ui/SpinRewardPanel.h"

namespace {
// Long enough for a panel to finish opening.
constexpr double kPanelOpenSeconds = 0.5;

// The wheel opens from the home screen and from the win panel after a win from level 4 on; the
// picture shows it over the level.
bool OpenLuckySpin() {
  if (!SpinRewardPanel::Instance) return false;
  SpinRewardPanel::Instance->Active();
  return true;
}

// The game opens the chest room by itself after a level once enough keys were collected.
bool OpenChestRoom() {
  if (!KeyPanel::Instance) return false;
  KeyPanel::Instance->Active();
  return true;
}
// The HUD's levels button in the rescue mode, even before that mode opens.
bool OpenRescueLevels() {
  PlayingPanel* hud = PlayingPanel::Instance;
  if (!hud || !hud->selectLevelPanel || !LevelManage::Instance) return false;
  LevelManage::Instance->SetMode(kLevelModeRescue);
  hud->ButtonSelectLevel();
  return true;
}
// A screen the game opens at the end of a level, in place of the HUD.
bool OpenAfterLevel(void (*open)(ScreensLink&)) {
  ScreensLink* screens = GameLinks::Get().screens;
  if (!screens) return false;
  screens->HideHud();
  open(*screens);
  return true;
}
}  // namespace

const std::vector<PanelRoute>& PanelRoutes() {
  // One line a screen, kept in name order.
  static const std::vector<PanelRoute> routes = {
      {"chest", {}, OpenChestRoom},
      {"coin-shop", {"coin shop"}},
      // The shop's first daily-gift item (skin 4) opens it, over the level; so does the home screen.
      {"daily", {"skins", "ads 5"}},
      // Opens after a win that fills the progress track, with the track's prize.
      {"gift", {}, [] { return OpenAfterLevel([](ScreensLink& screens) { screens.OpenGiftPanel(); }); }},
      {"home", {"home"}},
      {"levels", {"levels"}},
      {"levels-rescue", {}, OpenRescueLevels},
      // Opens after the level the remote settings name, until the player has answered once.
      {"rate", {}, [] { return OpenAfterLevel([](ScreensLink& screens) { screens.OpenRatePopup(); }); }},
      {"settings", {"settings"}},
      {"shop", {"skins"}},
      {"shop-guns", {"skins", "guns tab"}},
      {"spin", {}, OpenLuckySpin},
  };
  return routes;
}

const PanelRoute* FindPanelRoute(std::string_view name) {
  for (const PanelRoute& route : PanelRoutes())
    if (route.name == name) return &route;
  return nullptr;
}

std::string PanelRouteNames() {
  std::string names;
  for (const PanelRoute& route : PanelRoutes()) names += (names.empty() ? "" : ", ") + route.name;
  return names;
}

bool OpenPanel(Engine& engine, const std::string& name, std::string& error) {
  const PanelRoute* route = FindPanelRoute(name);
  if (!route) {
    error = "there is no screen \"" + name + "\" (screens: " + PanelRouteNames() + ")";
    return false;
  }
  if (route->open) {
    if (!route->open()) {
      error = "the screen " + name + " is not built";
      return false;
    }
    PlayFrames(engine, kPanelOpenSeconds);
    return true;
  }
  for (const std::string& tap : route->taps) {
    if (!InterfaceTaps::Tap(engine.scene(), tap, error)) {
      error = "the screen " + name + " cannot be reached: " + error;
      return false;
    }
    PlayFrames(engine, kPanelOpenSeconds);
  }
  return true;
}
