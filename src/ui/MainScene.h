#pragma once
// The parts of the main scene around the game spine (Game) and the play objects (PlayScene):
// the effects, the sound and the interface. The window, the screenshots and the tests build the
// same scene; only the window has a sound output and advertisement overlays.

#include "core/PlayScene.h"
#include "ui/GameInterface.h"

class AudioDevice;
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

// What the home screen's start does: the HUD over the next normal level, with the in-game music.
void StartNextNormalLevel();
