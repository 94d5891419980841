#pragma once
// A block of spikes held up by an ice bar: it hangs still (kinematic) while the ice bar it
// watches is there, and falls once that bar has cleared. The spikes kill the characters they
// touch, as a solid kill zone does.

#include "platform/scene/Component.h"

class ObjectProperties;
class Rigidbody2D;
struct LevelBuild;
struct LevelFileObject;

class SpikeTrap : public Component {
 public:
  Rigidbody2D* rgbd = nullptr;
  GameObject* IceBarObj = nullptr;  // the ice bar that holds the spikes up

  void Start() override { watching_ = IceBarObj != nullptr; }
  void Update() override;

  // Builds a trap from a rectangle (or a point) of a level file; the spikes point along the
  // object's up, so a trap turned by 180 degrees points them down.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 private:
  bool watching_ = false;
};
