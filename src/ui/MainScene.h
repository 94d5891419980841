#pragma once
// The parts of the main scene around the game spine (Game) and the play objects (PlayScene):
// the effects, the sound and the interface. The window, the screenshots and the tests build the
// same scene; only the window has a sound output and advertisement overlays.

#include <memory>
#include <vector>

#include "core/Game.h"
#include "core/InputScript.h"
#include "core/LevelSimulator.h"
#include "core/PlayScene.h"
#include "platform/scene/SceneLoad.h"
#include "ui/GameInterface.h"

class AudioDevice;
class Engine;
class GameObject;
class Haptics;
class Scene;
class SoundBank;

struct SoundOutput {
  SoundBank& bank;
  AudioDevice& device;
  Haptics* haptics = nullptr;
};

struct PresentationOptions {
  const SoundOutput* sound = nullptr;  // none: a silent scene
  bool adOverlays = false;             // advertisements drawn in the window instead of scripted answers
};

// Call after the Game and BuildPlayScene. The interface's screens replace any screens link set before.
GameInterface BuildPresentation(Scene& scene, const PlayScene& play, const PresentationOptions& options);

// What the home screen's start does: the HUD over the highest playable normal level, or over a
// random one once every normal level is complete, with the in-game music.
void StartNextNormalLevel();
// The HUD over normal level `n`, with the in-game music.
void StartNormalLevel(int n);
// The home screen with its music, as the loading screen hands over.
void ShowHomeScreen();

// The main scene as the loading screen brings it in: the steps that load it (the sounds, made
// on a worker thread and taken over one a step, then the scene itself, then the level
// catalogue one file a frame) and the hand-over to it. The bank and the device of `sound` must
// outlive this; destroying it stops the sound worker and destroys the whole scene.
class MainSceneLoad {
 public:
  MainSceneLoad(Engine& engine, GameOptions options, SoundOutput sound, bool adOverlays);
  ~MainSceneLoad();
  MainSceneLoad(const MainSceneLoad&) = delete;
  MainSceneLoad& operator=(const MainSceneLoad&) = delete;

  std::vector<SceneLoadStep> Steps();
  // Removes the loading screen and shows the interface on the home screen.
  void Activate(GameObject& loadingScreen);
  // Empty until the scene is built.
  const PlayScene& play() const { return play_; }

 private:
  void Build();
  // Reads and builds the next level file; true once none is left.
  bool PreloadNextLevel();

  Engine& engine_;
  GameOptions options_;
  SoundOutput sound_;
  bool adOverlays_;
  std::unique_ptr<Game> game_;
  PlayScene play_;
  GameInterface ui_;
  std::vector<std::string> levelsToPreload_;  // template paths, the next last
};

// A level played headless with the whole interface on, to draw a moment of it: the screenshot
// command, the drawing tests and benchmarks. `engine` must run on a ManualClock.
class LevelPreview {
 public:
  LevelPreview(Engine& engine, GameOptions options);

  // Plays `level` ("normal:N", "rescue:N" or a level file) from its start with `script` for
  // `seconds` of game time, the HUD shown. False with `error` when the level cannot be set up.
  bool Play(const std::string& level, const std::vector<InputCommand>& script, double seconds, std::string& error);

 private:
  Game game_;
  LevelSimulator simulator_;
};
