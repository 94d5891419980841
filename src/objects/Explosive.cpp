#include "objects/Explosive.h"

#include <cmath>

#include "core/LevelObjectKinds.h"
#include "objects/BodyShape.h"
#include "objects/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace {
// A blast wider than this would reach across a whole level.
constexpr float kMaxRadius = 10.0f;
}  // namespace

void Explosive::ExploreDelay(float time) {
  Invoke([this] { Explore(); }, time);
}

void Explosive::BuildExplosive(Explosive& explosive, ObjectTag tag, ExplosiveRenderer::Look look, DefaultShape pointShape,
                               const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  GameObject& object = explosive.gameObject();
  object.tag = tag;
  object.SetLayer(Layers::kExplosive);
  ExplosiveBlast& blast = explosive.blast;
  blast.force = properties.Float("force", blast.force);  // blast strength: enemies fly at half of it, units/s
  blast.radius = properties.Float("radius", blast.radius);  // world units the blast reaches; the crater is twice as wide
  const int layers = properties.Int("ObjectsAndCharacterLayer", static_cast<int>(blast.layers.value));  // bits of layers searched
  if (!(blast.force >= 0 && std::isfinite(blast.force))) {
    build.Problem(source, "force must be a number of at least 0");
    blast.force = ExplosiveBlast{}.force;
  }
  if (!(blast.radius > 0 && blast.radius <= kMaxRadius)) {
    build.Problem(source, "radius must lie above 0 and at most 10 units");
    blast.radius = ExplosiveBlast{}.radius;
  }
  if (layers < 0 || layers > 0xFFFF)
    build.Problem(source, "ObjectsAndCharacterLayer must be a layer mask from 0 to 65535");
  else
    blast.layers = LayerMask(static_cast<uint32_t>(layers));

  object.AddComponent<Rigidbody2D>();
  const BodyShape shape = AddBodyShape(object, source, pointShape, build);
  if (shape.collider) object.AddComponent<ExplosiveRenderer>(look, shape.size);
}
