#pragma once
// A running level for the player and rocket tests: the player on flat static ground whose top
// is at y = 0, the rocket in its launcher, three shots, a scripted joystick, and enemies built
// as level files build them. Random draws always pick the same entry of a list.

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/LevelObjectKinds.h"
#include "objects/Enemy.h"
#include "objects/Layers.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/BulletController.h"
#include "player/BulletUIManage.h"
#include "player/Facing.h"
#include "player/PlayerController.h"

// Always draws `pick` (kept within the range asked for).
class PickRandom final : public Random {
 public:
  int pick = 0;
  int Between(int low, int high) override { return std::clamp(pick, low, std::max(low, high)); }
  float Value() override { return 0.5f; }
};

// The engine log's lines while it lives.
class LogCapture {
 public:
  explicit LogCapture(std::filesystem::path file) : file_(std::move(file)) { Log::OpenFile(file_); }
  ~LogCapture() { Log::CloseFile(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(const std::string& text) const {
    std::ifstream in(file_);
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
  }

 private:
  std::filesystem::path file_;
};

class RocketFixture : public GameFixture {
 public:
  RocketFixture() : GameFixture([] { return std::make_unique<PickRandom>(); }) {}

  void SetUp() override {
    AddLevels("Normal", 1);
    Launch();
    PlayLevel(kLevelModeNormal, 1);
    Layers::SetUpCollisionMatrix();
    controller().SetupNewLevel(3);
    controller().StartGame();
    StaticBox("Floor", ObjectTag::Ground, Layers::kGround, {0, -0.5f}, {40, 1});
    shots = &scene().CreateObject("Shots").AddComponent<BulletUIManage>();
    shots->SetupStart(3);
    joystick = &scene().CreateObject("Joystick").AddComponent<Joystick>();
    joystick->TurnOn();
    input = std::make_unique<ScriptedJoystickInput>(*joystick);
    player = &scene().CreateObject("Player").AddComponent<PlayerController>();
    rocket = &scene().CreateObject("Rocket").AddComponent<BulletController>();
    rocket->joystick = joystick;
    rocket->CalculateBound(10);  // the 9:16 view of 11.25 × 20 around the origin
    StartLevelAt({0, 0});
  }

  // What the level map's start does for the player and the rocket, then one frame.
  void StartLevelAt(Vector2 feet, bool faceLeft = false) {
    GameObject& mark = scene().CreateObject("PlayerPosition");
    mark.transform().localPosition = feet;
    if (faceLeft) mark.transform().localScale.x = -1;
    player->SetupPosition(mark.transform());
    rocket->SetupNewLevel();
    scene().Destroy(mark);
    world->Frame();
    journal.clear();
  }

  Scene& scene() { return world->engine->scene(); }
  PickRandom& random() { return static_cast<PickRandom&>(world->engine->random()); }

  GameObject& StaticBox(const std::string& name, ObjectTag tag, int layer, Vector2 center, Vector2 size) {
    GameObject& box = scene().CreateObject(name);
    box.tag = tag;
    box.SetLayer(layer);
    box.transform().localPosition = center;
    box.AddComponent<BoxCollider2D>(size);
    return box;
  }

  // A loose box of the given tag, falling from `center`.
  GameObject& Drop(ObjectTag tag, Vector2 center, Vector2 size = {0.3f, 0.2f}) {
    GameObject& box = StaticBox(std::string(ToString(tag)), tag, Layers::kDefault, center, size);
    box.AddComponent<Rigidbody2D>();
    return box;
  }

  Enemy& SpawnEnemy(const std::string& name, Vector2 feet) { return Spawn<Enemy>(name, feet); }

  // Frames of 1/60 s until `done` holds, for at most `seconds`; whether it came to hold.
  bool RunUntil(const std::function<bool()>& done, double seconds = 3.0) {
    for (double t = 0; t < seconds; t += TestWorld::kFrame) {
      if (done()) return true;
      world->Frame();
    }
    return done();
  }

  int Count(const std::string& call) const { return static_cast<int>(std::count(journal.begin(), journal.end(), call)); }

  Vector2 RocketPosition() const { return rocket->transform().position(); }
  Vector2 RocketFacing() const { return Facing::Of(rocket->transform()); }

  BulletUIManage* shots = nullptr;
  Joystick* joystick = nullptr;
  std::unique_ptr<ScriptedJoystickInput> input;
  PlayerController* player = nullptr;
  BulletController* rocket = nullptr;
};
