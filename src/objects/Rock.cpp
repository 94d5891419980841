/*
 * Assembles a rock from its level entry and passes its collisions on to BreakIceBarOnHardHit,
 * keeping no state of its own.
 */
#include "objects/Rock.h"

#include "core/LevelObjectKinds.h"
#include "objects/BodyShape.h"
#include "objects/IceBreaker.h"
#include "objects/Layers.h"
#include "objects/RockRenderer.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

void Rock::OnCollisionEnter2D(const Collision2D& collision) { BreakIceBarOnHardHit(collision); }

void Rock::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  object.AddComponent<Rock>();
  object.tag = ObjectTag::Rock;
  object.SetLayer(Layers::kRock);
  Rigidbody2D& body = object.AddComponent<Rigidbody2D>();
  body.SetIsKinematic(properties.Bool("isKinematic", false));  // hangs where it is until a blast or the rocket moves it
  const BodyShape shape = AddBodyShape(object, source, {{0.8f, 0.8f}, true}, build);
  // The drawing follows the outline that came with the body's shape, so a rock whose shape yielded
  // no collider gets no renderer either.
  if (shape.collider) object.AddComponent<RockRenderer>(shape.outline);
}
