#pragma once
// Switches the level background: of the objects in `listBG`, only the one for the level being
// set up is shown. Levels 1-10 show entry 0, 11-20 entry 1, 21-30 entry 2, 31-40 entry 3,
// 41-50 entry 0 again, and so on. The level manager calls TurnOnBG through the game's links.

#include <vector>

#include "core/GameLinks.h"
#include "platform/scene/Component.h"

class GameObject;
class Scene;

class BackGroundController : public Component, public BackgroundLink {
 public:
  static constexpr int kLevelsPerBackground = 10;
  static constexpr int kBackgroundCount = 4;

  std::vector<GameObject*> listBG;

  // The entry of `listBG` shown for `level`.
  static int EntryFor(int level);
  void TurnOnBG(int level) override;

  void Awake() override;
  void OnDestroy() override;

  // The controller with one drawn background per theme, for the main scene.
  static BackGroundController& Build(Scene& scene);
};
