#pragma once
// A floor button that opens its doors, or closes those that start open.

#include <vector>

#include "objects/FloorButton.h"

class Door;

class ButtonDoor : public FloorButton {
 public:
  std::vector<Door*> doors;

  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 protected:
  void PressTargets() override;
};
