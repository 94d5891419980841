#pragma once
// The running engine: clock, random numbers, preference store, resources, frame timing, the
// touches, the physics world, the scene and its sequences. One engine exists at a time and is
// reached through Current(); a test builds a fresh one for a clean world.

#include <filesystem>
#include <memory>

#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Touches.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SequenceScheduler.h"
#include "platform/scene/Time.h"

struct EngineSetup {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Random> random;
  std::unique_ptr<PreferenceStore> prefs;
  std::filesystem::path assetsFolder;
  std::filesystem::path dataFolder;  // prefs, logs and other files the game writes
};

class Engine {
 public:
  explicit Engine(EngineSetup setup);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  // One frame: the real time since the previous frame is read from the clock.
  void Tick();
  // An application focus notice, passed to every active component.
  void SetFocus(bool hasFocus);
  // Asks whatever runs the frames to stop after this one (the player chose to quit).
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  Scene& scene() { return *scene_; }
  PhysicsWorld& physics() { return *physics_; }
  SequenceScheduler& scheduler() { return *scheduler_; }
  FrameTime& time() { return time_; }
  Touches& touches() { return touches_; }
  Clock& clock() { return *clock_; }
  Random& random() { return *random_; }
  PreferenceStore& prefs() { return *prefs_; }
  Resources& resources() { return resources_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

 private:
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<PreferenceStore> prefs_;
  Resources resources_;
  std::filesystem::path dataFolder_;
  FrameTime time_;
  Touches touches_;
  double lastClockSeconds_;
  double fixedAccumulator_ = 0.0;
  bool quitRequested_ = false;
  // Outlives the scene, whose components remove their bodies from it.
  std::unique_ptr<PhysicsWorld> physics_;
  // Declared last: the scene is torn down first, while its scheduler still exists.
  std::unique_ptr<SequenceScheduler> scheduler_;
  std::unique_ptr<Scene> scene_;
};
