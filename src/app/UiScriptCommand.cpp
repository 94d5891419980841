/*
 * Plays an interface script against a game without a window, at the size given for the run. The
 * size goes to the camera and the canvas first, then the game is built and the script runs on it,
 * calling back for each picture. A bad size gives exit code 2, a failed script 1.
 */
#include "app/UiScriptCommand.h"

#include <iostream>

#include "app/Commands.h"
#include "app/PictureSize.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICanvas.h"
#include "ui/HeadlessGame.h"
#include "ui/LevelPicture.h"

int PlayUiScriptCommand(Engine& engine, GameOptions options, const RunOptions& run, const std::vector<UiCommand>& script) {
  const auto size = ParsePictureSize(run.windowSize);
  if (!size) return 2;  // the command line checked it
  const int width = size->first, height = size->second;
  // The camera's framing and the interface's layout follow the screen: set before the scene.
  Camera::SetScreenSize(width, height);
  UICanvas::SetScreenSize(width, height);
  HeadlessGame game(engine, std::move(options));
  // Holds references to locals of this function, so it must not be kept beyond this call.
  const ShotTaker shot = [&](const std::filesystem::path& file, std::string& error) {
    if (!DrawSceneToPng(engine.scene(), width, height, file, error)) return false;
    Log::Info("interface script: screen drawn to {}", file.string());
    return true;
  };
  std::string error;
  if (!PlayUiScript(game, script, shot, error)) {
    std::cerr << "blastpath: interface script " << run.uiScript.value_or("") << ": " << error << '\n';
    return 1;
  }
  return 0;
}
