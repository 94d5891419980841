#pragma once
// The commands that draw or play sound live in a module beside the executable, which brings
// SDL and its many libraries with it. The executable opens it only for `run` with a window or
// an interface script and for `screenshot`, so that the headless commands start without loading any of that.

#include <vector>

class Engine;
struct CommonOptions;
struct GameOptions;
struct RunOptions;
struct ScreenshotOptions;
struct UiCommand;

struct WindowCommands {
  int (*runWindowLoop)(Engine& engine, GameOptions options, const RunOptions& run);
  int (*screenshot)(const CommonOptions& common, const ScreenshotOptions& options);
  // The headless game with its interface, played by an interface script (its shots are drawn).
  int (*playUiScript)(Engine& engine, GameOptions options, const RunOptions& run, const std::vector<UiCommand>& script);
};

inline constexpr const char* kWindowModuleFile = "blastpath-window.so";
inline constexpr const char* kWindowModuleEntry = "BlastpathWindowCommands";

// The module's commands, opened on the first call; null after printing why it cannot be.
const WindowCommands* OpenWindowCommands();
