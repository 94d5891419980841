/*
 * Draws the scene to PNG files, either from a running engine or from a level played without a
 * window. The command checks its size, log, input script and saved values before it builds the
 * picture, so bad arguments stop it before any play. Exit code 2 means a bad size or input script,
 * 1 any other failure.
 */
#include "app/Screenshot.h"

#include <iostream>

#include <fmt/format.h>

#include "app/Commands.h"
#include "app/PanelRoutes.h"
#include "app/PictureSize.h"
#include "core/ToolEngine.h"
#include "objects/GameLevelObjects.h"
#include "platform/Log.h"
#include "platform/PrefsJson.h"
#include "ui/LevelPicture.h"


void SaveScreenshot(Engine& engine, int width, int height) {
  const DateTime now = engine.clock().Now();
  // The name is exact to the second, so two pictures within one second get the same file name.
  const std::filesystem::path file =
      engine.dataFolder() / fmt::format("screenshot-{:04}{:02}{:02}-{:02}{:02}{:02}.png", now.Year(), now.Month(), now.Day(),
                                        now.Hour(), now.Minute(), now.Second());
  std::string error;
  if (DrawSceneToPng(engine.scene(), width, height, file, error))
    Log::Info("screenshot saved to {}", file.string());
  else
    Log::Error("screenshot not saved: {}", error);
}

int Screenshot(const CommonOptions& common, const ScreenshotOptions& options) {
  const auto size = ParsePictureSize(options.size);
  if (!size) {
    std::cerr << "blastpath: --size must be WIDTHxHEIGHT with sides from 1 to " << kLargestPictureSide << ", not \"" << options.size
              << "\"\n";
    return 2;
  }
  if (!OpenToolLog(common)) return 1;
  std::vector<InputCommand> script;
  if (options.input) {
    auto read = ReadInputScript(*options.input);
    if (!read) return 2;
    script = std::move(*read);
  }
  std::string error;
  // Without a given seed every run uses 1, so repeated runs start from the same randomness.
  EngineSetup setup = ToolEngine(common.seed.value_or(1));
  if (options.prefs) {
    setup.prefs = ReadPrefsJson(*options.prefs, error);
    if (!setup.prefs) {
      std::cerr << "blastpath: " << error << '\n';
      return 1;
    }
  }
  Log::Info("picturing {} after {} s of play into {}", options.level, options.seconds, options.out.string());
  GameOptions gameOptions;
  gameOptions.watchAds = common.watchAds;
  gameOptions.levelLoader = LoadGameLevel;
  LevelPicture picture(size->first, size->second, std::move(setup), std::move(gameOptions));
  // The order matters: play, then open the screen, then save. The first step that fails skips the
  // rest and leaves its reason in `error`, so no picture is saved after a failed step.
  if (!picture.Play(options.level, script, options.seconds, error) ||
      (options.panel && !OpenPanel(picture.engine(), *options.panel, error)) || !picture.Save(options.out, error)) {
    std::cerr << "blastpath: " << error << '\n';
    return 1;
  }
  return 0;
}
