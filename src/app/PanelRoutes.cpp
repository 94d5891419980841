#include "app/PanelRoutes.h"

#include "core/ToolEngine.h"
#include "ui/InterfaceTaps.h"
#include "ui/KeyPanel.h"

namespace {
// Long enough for a panel to finish opening.
constexpr double kPanelOpenSeconds = 0.5;

// The game opens the chest room by itself after a level once enough keys were collected.
void OpenChestRoom() {
  if (KeyPanel::Instance) KeyPanel::Instance->Active();
}
}  // namespace

const std::vector<PanelRoute>& PanelRoutes() {
  // One line a screen, kept in name order.
  static const std::vector<PanelRoute> routes = {
      {"chest", {}, OpenChestRoom},
      {"coin-shop", {"coin shop"}},
      {"shop", {"skins"}},
      {"shop-guns", {"skins", "guns tab"}},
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
    route->open();
    PlayFrames(engine, kPanelOpenSeconds);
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
