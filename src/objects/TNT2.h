#pragma once
// A remote charge (tag "TNT2"): set off only by its button. Until then a heavy block that kills
// the characters it falls on (they check the tag). Its blast reaches everything in its circle,
// behind cover too, and sets other explosives off at once. It has no guard: each Explore blasts.

#include "objects/Explosive.h"

class TNT2 : public Explosive {
 public:
  void Explore() override;

  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
