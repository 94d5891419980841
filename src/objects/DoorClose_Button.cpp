#include "objects/DoorClose_Button.h"

#include "objects/DoorClose.h"

void DoorClose_Button::PressTargets() {
  for (DoorClose* target : listDoor) target->DoClose();
}

void DoorClose_Button::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  // listDoor[0], listDoor[1], ...: the closing doors it closes, in order
  BuildButton(object, source, properties, build, "listDoor", "DoorClose", &DoorClose_Button::listDoor);
}
