#pragma once
// The objects of the main scene that a level is played in: the main camera with its zoom and
// shake, the shot counter, the joystick, the player with its rocket, the stand-alone terrain
// cutter and the effect switchboard.

class BulletController;
class Camera;
class Joystick;
class PlayerController;
class Scene;

struct PlayScene {
  Camera* mainCamera = nullptr;
  Joystick* joystick = nullptr;
  PlayerController* player = nullptr;
  BulletController* rocket = nullptr;
};

// Builds them and sets the physics layer matrix; the level manager shows the player at each set-up.
PlayScene BuildPlayScene(Scene& scene);
