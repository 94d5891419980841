#include "objects/ButtonTNT2.h"

#include "objects/Explorable.h"

void ButtonTNT2::PressTargets() {
  for (Explorable* target : listTNT2) target->Explore();
}

void ButtonTNT2::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  // listTNT2[0], listTNT2[1], ...: the remote charges it sets off, in order
  BuildButton(object, source, properties, build, "listTNT2", "TNT2", &ButtonTNT2::listTNT2);
}
