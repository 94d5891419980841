#pragma once
// Pictures of the game as PNG files, drawn with the offscreen software renderer: the
// `screenshot` command (a level played headless up to a moment, then maybe a screen opened as
// a player opens it) and F12 in the window.

#include <filesystem>
#include <optional>
#include <string>

#include "app/Commands.h"

class Engine;

struct ScreenshotOptions {
  std::string level;                 // normal:N, rescue:N or a level file
  std::optional<std::string> input;  // a joystick script; none: no input
  double seconds = 1.0;              // game time played before the picture
  std::string size = "540x960";      // WIDTHxHEIGHT in pixels
  std::optional<std::string> panel;  // a screen of PanelRoutes, opened after the play
  std::optional<std::filesystem::path> prefs;  // saved values to start from (kept in memory)
  std::filesystem::path out;
};

// F12: a picture of the scene into the data folder, named by date and time, and logged.
void SaveScreenshot(Engine& engine, int width, int height);
// The screenshot command; returns the exit code.
int Screenshot(const CommonOptions& common, const ScreenshotOptions& options);
