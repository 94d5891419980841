#pragma once
// A floor button that switches its lasers on or off.

#include <vector>

#include "objects/FloorButton.h"

class Laser;

class ButtonLaser : public FloorButton {
 public:
  std::vector<Laser*> listLaser;

  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 protected:
  void PressTargets() override;
};
