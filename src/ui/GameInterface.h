#pragma once
// Builds the interface of the main scene on the 1080 × 1920 canvas: the HUD, the coin counter
// and its flying coins, the win and lose panels, the message popup and the screen manager, with
// GameScreens answering the game's screen requests.

class GameObject;
class Joystick;
class Scene;

struct GameInterface {
  GameObject* root = nullptr;  // the canvas object; every panel is under it
};

// `joystick` may be null (no joystick in the HUD).
GameInterface BuildGameInterface(Scene& scene, Joystick* joystick);
