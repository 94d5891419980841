#pragma once
// A tutorial hint that hides itself once the rocket has cut its rope.

#include "platform/scene/Component.h"

class GameObject;
class ObjectProperties;
class Rope;
struct LevelBuild;
struct LevelFileObject;

class CheckTut_Rope : public Component {
 public:
  Rope* rope = nullptr;

  void Update() override;

  // Builds a hint from a level file: the link `rope` (a Rope) and string `text`.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
