#pragma once
// Adapts an interface object to five screen shapes: at start it takes the scale and anchored
// position of the entry for the screen's width ÷ height (0: up to 0.45, 1: up to 9:19, 2: up
// to 0.5, 3: up to 9:16, 4: wider).

#include <array>

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class ScaleCustom2 : public Component {
 public:
  static constexpr int kEntries = 5;

  bool bScale = false;
  bool bChangePosition = false;
  std::array<Vector2, kEntries> scales{Vector2{1, 1}, Vector2{1, 1}, Vector2{1, 1}, Vector2{1, 1}, Vector2{1, 1}};
  std::array<Vector2, kEntries> positions{};

  // The entry for a screen of that width ÷ height.
  static int EntryFor(float ratio);

  void Start() override;
};
