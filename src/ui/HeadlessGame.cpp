/*
 * Drives the whole game without a window by stepping the engine and pressing its buttons by name.
 * The constructor builds the scene, boots the game and opens the home screen. Each successful
 * action then lets one frame pass, so the caller sees its effect.
 */
#include "ui/HeadlessGame.h"

#include "core/LevelManage.h"
#include "core/ToolEngine.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "ui/BackKey.h"
#include "ui/BasePanel.h"
#include "ui/InterfaceTaps.h"
#include "ui/MainScene.h"

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
// At 1/60 s a frame this is 30 frames.
constexpr double kPanelClipSeconds = 0.5;
}  // namespace

// Members are initialized in the order they are declared, so the game exists before the play scene
// is built, and the presentation is built on that scene before Boot().
HeadlessGame::HeadlessGame(Engine& engine, GameOptions options)
    : engine_(engine), game_(engine, std::move(options)), play_(BuildPlayScene(engine.scene())) {
  BuildPresentation(engine.scene(), play_, {});
  game_.Boot();
  ShowHomeScreen();
  Wait(kFrameSeconds);
}

void HeadlessGame::Wait(double seconds) { PlayFrames(engine_, seconds); }

void HeadlessGame::WaitForPanels() { Wait(kPanelClipSeconds); }

bool HeadlessGame::Tap(const std::string& name, std::string& error) {
  // On failure no time passes, and `error` has been handed to the tap to fill in.
  if (!InterfaceTaps::Tap(engine_.scene(), name, error)) return false;
  Wait(kFrameSeconds);
  return true;
}

bool HeadlessGame::Back(std::string& error) {
  if (!BackKey::Press(engine_.scene())) {
    error = "no open screen answers the back key";
    return false;
  }
  Wait(kFrameSeconds);
  return true;
}

bool HeadlessGame::PlayNormalLevel(int n, std::string& error) {
  // Without a level manager the count is 0, so every `n` is refused.
  const int count = LevelManage::Instance ? LevelManage::Instance->numberOfLevels[kLevelModeNormal] : 0;
  if (n < 1 || n > count) {
    error = "there is no normal level " + std::to_string(n) + " (levels 1 to " + std::to_string(count) + ")";
    return false;
  }
  // Open panels are closed before the level starts; the other way round, this sweep could close
  // what the level has just opened.
  std::vector<BasePanel*> panels;
  for (const auto& root : engine_.scene().roots()) root->GetComponentsInChildren(panels, true);
  for (BasePanel* panel : panels)
    if (panel->IsActive()) panel->DeactiveImediately();
  StartNormalLevel(n);
  Wait(kFrameSeconds);
  return true;
}

std::vector<std::string> HeadlessGame::ButtonNames() { return InterfaceTaps::TappableNames(engine_.scene()); }
