#pragma once
// `run --headless --ui-script FILE`: the game with its whole interface and no window, played by
// an interface script on the data folder's preferences; its shots are drawn at the run's size.

#include <vector>

class Engine;
struct GameOptions;
struct RunOptions;
struct UiCommand;

// Returns the exit code: 1 after printing the line that could not be done.
int PlayUiScriptCommand(Engine& engine, GameOptions options, const RunOptions& run, const std::vector<UiCommand>& script);
