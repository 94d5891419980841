#include "objects/ButtonDoor.h"

#include "objects/Door.h"

void ButtonDoor::PressTargets() {
  for (Door* target : doors) target->DoChangeState();
}

void ButtonDoor::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  // doors[0], doors[1], ...: the doors it opens, or closes when they start open, in order
  BuildButton(object, source, properties, build, "doors", "Door", &ButtonDoor::doors);
}
