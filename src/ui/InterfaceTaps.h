#pragma once
// Taps on interface buttons by the name of their object, as a finger would give them: a press
// and a release at the button's centre, through the same hit test as touches. A button takes
// a tap only while it is shown on screen, interactable and not covered by anything in front.

#include <string>
#include <vector>

#include "platform/Vector2.h"

class Scene;

namespace InterfaceTaps {

struct TapTarget {
  std::string name;
  Vector2 point;  // canvas units
};

// The buttons that take a tap now, each with the point a finger would tap.
std::vector<TapTarget> TapTargets(Scene& scene);

// The names of the buttons that take a tap now, sorted, each once.
std::vector<std::string> TappableNames(Scene& scene);

// Taps the button named `name`; false with `error` when no button of that name takes a tap now
// (the error lists the names that would), or several do.
bool Tap(Scene& scene, const std::string& name, std::string& error);

}  // namespace InterfaceTaps
