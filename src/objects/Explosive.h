#pragma once
// What the three explosives (TNT, TNT2, gas tanks) share: their blast, read from a level file,
// a dynamic body of the file's shape on the explosives' layer, the picture, and ExploreDelay.

#include "objects/BodyShape.h"
#include "objects/Explorable.h"
#include "objects/ExplosiveBlast.h"
#include "objects/ExplosiveRenderer.h"
#include "platform/scene/Component.h"

class GameObject;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class Explosive : public Component, public Explorable {
 public:
  // The blast's `force`, its circle's `radius` (the colliderCircle) and the layers it searches
  // (ObjectsAndCharacterLayer).
  ExplosiveBlast blast;

  void ExploreDelay(float time) override;

 protected:
  // Tags `object`, gives it its body and picture, and reads the blast's properties into `explosive`.
  static void BuildExplosive(Explosive& explosive, ObjectTag tag, ExplosiveRenderer::Look look, DefaultShape pointShape,
                             const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
