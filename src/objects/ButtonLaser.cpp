#include "objects/ButtonLaser.h"

#include "objects/Laser.h"

void ButtonLaser::PressTargets() {
  for (Laser* target : listLaser) target->ChangeState();
}

void ButtonLaser::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  // listLaser[0], listLaser[1], ...: the lasers it switches on or off, in order
  BuildButton(object, source, properties, build, "listLaser", "Laser", &ButtonLaser::listLaser);
}
