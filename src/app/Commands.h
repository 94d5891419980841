#pragma once
// What the command line runs; main.cpp only parses the arguments.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/InputScript.h"
#include "ui/UiScript.h"

struct CommonOptions {
  std::optional<std::filesystem::path> dataDir;
  std::optional<uint64_t> seed;
  bool watchAds = true;
};

struct RunOptions {
  bool headless = false;
  std::optional<long long> frames;  // none: until interrupted
  std::string windowSize = "540x960";  // WIDTHxHEIGHT, checked by the command line
  std::optional<std::string> uiScript;  // headless only: an interface script file, or "-"
  std::optional<std::string> fromNotification;  // the id of the reminder the player opened the game from
};

struct SimOptions {
  std::string level;  // normal:N, rescue:N or a level file
  std::string input;  // a joystick script file, or "-" for standard input
  double maxSeconds = 20.0;
};

// The data folder with the log file opened in it, or empty after printing why not.
std::filesystem::path OpenDataFolder(const CommonOptions& common);

// The log file of a tool that plays a level: in the --data-dir folder when one is named, else
// none, so that such a tool never writes into the player's folder. False after printing why
// the folder cannot be used.
bool OpenToolLog(const CommonOptions& common);

// The joystick script in `path` ("-": standard input), or none after printing why.
std::optional<std::vector<InputCommand>> ReadInputScript(const std::string& path);

// The interface script in `path` ("-": standard input), or none after printing why.
std::optional<std::vector<UiCommand>> ReadUiScript(const std::string& path);

// Each returns the process exit code.
// Without a window, or headless; with an interface script, played on the data folder's prefs.
int RunGame(const CommonOptions& common, const RunOptions& run);
// The names of the buttons a script can tap on the first screen, or on `panel` once opened.
int PrintUiNames(const CommonOptions& common, const std::optional<std::string>& panel);
int PrefsDump(const CommonOptions& common);
int PrefsGet(const CommonOptions& common, const std::string& key);
int PrefsSet(const CommonOptions& common, const std::string& key, const std::string& value);
// Plays a level headless with a joystick script and prints the report as one JSON object.
int Simulate(const CommonOptions& common, const SimOptions& sim);
// Checks the given level files, or every file of the levels folder; one line per problem.
int CheckLevels(const std::vector<std::filesystem::path>& files);
