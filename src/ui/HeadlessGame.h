#pragma once
// The main scene with its whole interface and no window, started as the loading screen hands
// over to it: on the home screen. Time moves only when asked, one 1/60 s frame
// at a time, game and real time together. The interface scripts and `ui-names` play it.

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/PlayScene.h"

class Engine;

class HeadlessGame {
 public:
  // `engine` must run on a ManualClock.
  HeadlessGame(Engine& engine, GameOptions options);

  Engine& engine() { return engine_; }
  void Wait(double seconds);
  // Long enough for panels to finish opening and closing.
  void WaitForPanels();
  // Taps the button named `name` (InterfaceTaps) and lets a frame pass.
  bool Tap(const std::string& name, std::string& error);
  // Presses the back key and lets a frame pass; false with `error` when no open screen answers it.
  bool Back(std::string& error);
  // Leaves whatever screen is open for the HUD over normal level `n`; false with `error` when
  // the game has no such level.
  bool PlayNormalLevel(int n, std::string& error);
  // The names of the buttons that take a tap now.
  std::vector<std::string> ButtonNames();

 private:
  Engine& engine_;
  Game game_;
  PlayScene play_;
};
