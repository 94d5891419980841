#pragma once
// A tutorial hint that hides itself once its button has been pressed.

#include "platform/scene/Component.h"

class ButtonDoor;
class GameObject;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class CheckTut_Door : public Component {
 public:
  ButtonDoor* buttonDoor = nullptr;

  void Update() override;

  // Builds a hint from a level file: the link `buttonDoor` (a ButtonDoor) and string `text`.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
