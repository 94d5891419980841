#pragma once
// A floor button that closes its closing doors.

#include <vector>

#include "objects/FloorButton.h"

class DoorClose;

class DoorClose_Button : public FloorButton {
 public:
  std::vector<DoorClose*> listDoor;

  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 protected:
  void PressTargets() override;
};
