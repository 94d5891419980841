#pragma once
// The main scene: the managers of the game spine, created in launch order. Tearing a Game down
// destroys them and clears every singleton and link, so a new Game starts from a clean world.

#include <functional>
#include <memory>
#include <vector>

#include "platform/LocalNotifications.h"
#include "platform/scene/Engine.h"

class GameObject;

struct GameOptions {
  bool watchAds = true;  // how scripted advertisements answer (no window)
  bool isTest = false;   // developer mode
  Resources::Loader levelLoader;  // reads level files into templates
  // Opens the device's notification service when the game starts; none: no reminders are
  // scheduled (tools, tests).
  std::function<std::shared_ptr<LocalNotifications>()> openNotifications;
};

class Game {
 public:
  Game(Engine& engine, GameOptions options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // What a launch does before the player sees anything: the first frame (every manager
  // starts) and the first focus notice.
  void Boot();

 private:
  GameObject& CreateManager(const char* name);

  Engine& engine_;
  std::vector<GameObject*> managers_;
};
