#pragma once
// The game in a window: events in, one engine frame, the scene drawn, presented. The window
// opens at the size asked for, and the level's framing and the HUD follow when it is resized.
// Escape is the back key. WindowGame plays one frame a call, so that the desktop's loop and the
// browser's animation frames drive the same code.

#include <memory>
#include <optional>

#include "audio/SoundBank.h"

class AudioDevice;
class Engine;
class Haptics;
class LoadingScene;
class MainSceneLoad;
class PointerRouter;
class Window;
struct GameOptions;
struct RunOptions;

class WindowGame {
 public:
  // Null after logging why when there is no display to open the window on. When `closable`,
  // closing the window, the back key on the loading screen or a quit the player confirms ends
  // the game; a browser's page runs until its tab goes.
  static std::unique_ptr<WindowGame> Open(Engine& engine, GameOptions options, const RunOptions& run, bool closable);
  ~WindowGame();
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  // Plays one frame; false once the window was closed or the frames asked for are played.
  bool Step();
  long long frames() const { return frame_; }

 private:
  WindowGame(Engine& engine, GameOptions options, const RunOptions& run, bool closable, std::unique_ptr<Window> window);

  Engine& engine_;
  std::unique_ptr<Window> window_;
  SoundBank bank_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<MainSceneLoad> main_;  // uses the bank, the device and the haptics: goes first
  std::unique_ptr<PointerRouter> pointers_;
  std::optional<long long> lastFrame_;
  bool closable_;
  bool handedOver_ = false;  // the loading screen has handed over to the main scene
  long long frame_ = 0;
};

// The desktop's loop: frames until the window closes or the player quits. Returns the process
// exit code: 1 without a display to open the window on.
int RunWindowLoop(Engine& engine, GameOptions options, const RunOptions& run);
