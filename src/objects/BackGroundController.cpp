/*
 * Shows one background out of a list according to the level number. Build creates the objects
 * under a holder and fills the list in theme order, which is the order EntryFor counts in. Awake
 * enters the controller in the game's links.
 */
#include "objects/BackGroundController.h"

#include <string>

#include "objects/BackdropRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

// Level 10 gives 9 / 10 = 0, level 11 gives 1, and level 41 gives 40 / 10 = 4, which wraps to 0.
int BackGroundController::EntryFor(int level) { return ((level - 1) / kLevelsPerBackground) % kBackgroundCount; }

void BackGroundController::TurnOnBG(int level) {
  const int shown = EntryFor(level);
  // Goes through the whole list so that the previous background is switched off. Null entries are
  // passed over, and a list too short for the entry shows nothing.
  for (size_t i = 0; i < listBG.size(); ++i)
    if (listBG[i]) listBG[i]->SetActive(static_cast<int>(i) == shown);
}

void BackGroundController::Awake() { GameLinks::Get().background = this; }

void BackGroundController::OnDestroy() {
  // Leaves the link alone when another controller has taken it over.
  if (GameLinks::Get().background == this) GameLinks::Get().background = nullptr;
}

BackGroundController& BackGroundController::Build(Scene& scene) {
  GameObject& holder = scene.CreateObject("BackGroundController");
  BackGroundController& controller = holder.AddComponent<BackGroundController>();
  for (int theme = 0; theme < BackdropRenderer::kThemeCount; ++theme) {
    GameObject& background = scene.CreateObject("BG" + std::to_string(theme), &holder);
    background.AddComponent<BackdropRenderer>(static_cast<BackdropRenderer::Theme>(theme));
    // The first theme is visible until TurnOnBG is called.
    background.SetActive(theme == 0);
    controller.listBG.push_back(&background);
  }
  return controller;
}
