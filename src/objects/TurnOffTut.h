#pragma once
// A tutorial hint shown on the first play of its level only: at start it writes the preference
// "TUT" + mode + "_" + level, and hides itself when that was there already.

#include <string>

#include "platform/scene/Component.h"

class GameObject;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class TurnOffTut : public Component {
 public:
  int mode = 0;   // the level mode and level the hint belongs to
  int level = 0;

  std::string PrefKey() const { return "TUT" + std::to_string(mode) + "_" + std::to_string(level); }

  void Start() override;

  // Builds a hint from a level file: int `mode` (0), int `level` (required), string `text`.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
