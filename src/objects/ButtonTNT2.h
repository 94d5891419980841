#pragma once
// A floor button that sets off its remote charges.

#include <vector>

#include "objects/FloorButton.h"

class Explorable;

class ButtonTNT2 : public FloorButton {
 public:
  std::vector<Explorable*> listTNT2;

  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 protected:
  void PressTargets() override;
};
