#pragma once
// A level's key. The rocket takes it by flying through it; a taken key is remembered per mode
// and level (the preference "KEY_mode" + mode + "_" + the name of the key's grandparent, the
// level) and stays away in later plays of that level.

#include <string>

#include "platform/scene/Component.h"

class GameObject;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class KeyObj : public Component {
 public:
  // The preference key of this key object in the current mode.
  std::string PrefKey() const;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // Builds a key from a point, ellipse or rectangle of a level file.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
