#pragma once
// The screens that `screenshot --panel NAME` pictures, each with the way a player reaches it
// from the HUD of a level: the buttons tapped, in order, by the names of their objects.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Engine;

struct PanelRoute {
  std::string name;               // as given to --panel
  std::vector<std::string> taps;  // from the HUD on
  // A screen that only the game's own flow opens (no button reaches it): opened directly.
  std::function<void()> open = nullptr;
};

const std::vector<PanelRoute>& PanelRoutes();
// The route of that screen, or null.
const PanelRoute* FindPanelRoute(std::string_view name);
// Every screen's name, joined by ", ".
std::string PanelRouteNames();
// Taps the way to the screen `name` as a player would, letting each panel open; false with
// `error` when there is no such screen or a button on the way takes no tap.
bool OpenPanel(Engine& engine, const std::string& name, std::string& error);
