#pragma once
// A closing door: its panel is hidden until a button closes it; then it shows one panel height
// above the doorway and drops into place in 0.2 s, and the doorway's marking goes.

#include "platform/scene/Component.h"

class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class DoorClose : public Component {
 public:
  static constexpr double kCloseSeconds = 0.2;

  Transform* doorTrans = nullptr;         // the panel, inactive until it closes
  GameObject* DoorBackGround = nullptr;   // the open doorway, hidden once closed

  void DoClose();

  // Builds a closing door from a rectangle: the closed panel's shape and place.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 private:
  Sequence CloseIE();
};
