#pragma once
// A heavy prop (tag "Rock"). Characters die from it (they check the tag), explosions throw it,
// and it breaks the ice bars it hits hard.

#include "platform/scene/Component.h"

class GameObject;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class Rock : public Component {
 public:
  // Builds a rock from a level file: a dynamic body unless `isKinematic`.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

  void OnCollisionEnter2D(const Collision2D& collision) override;
};
