/*
 * Builds a kinematic trap, then releases its body once, when the linked ice bar goes inactive.
 * Build's link has to run before Start, which watches only if IceBarObj is set; a trap with no bar
 * is never released here.
 */
#include "objects/SpikeTrap.h"

#include "core/LevelObjectKinds.h"
#include "objects/HazardRenderer.h"
#include "objects/KillCharacter.h"
#include "objects/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace {
const Vector2 kDefaultSize{1.2f, 0.5f};  // world units, for a point object
}  // namespace

void SpikeTrap::Update() {
  // Testing watching_ first keeps a null IceBarObj from being read.
  if (!watching_ || IceBarObj->activeSelf()) return;
  watching_ = false;
  if (rgbd) rgbd->SetIsKinematic(false);
}

void SpikeTrap::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  const LevelFileObject* ice = properties.Object("IceBarObj", false, {"IceBar"});  // the ice bar holding it up
  SpikeTrap& trap = object.AddComponent<SpikeTrap>();
  const Vector2 size = source.shape == LevelFileObject::Shape::Point ? kDefaultSize : source.size;
  object.tag = ObjectTag::KillCharacter;
  object.SetLayer(Layers::kGround);
  trap.rgbd = &object.AddComponent<Rigidbody2D>();
  trap.rgbd->SetIsKinematic(true);
  object.AddComponent<BoxCollider2D>(size);
  object.AddComponent<KillCharacter>();
  object.AddComponent<HazardRenderer>(size);
  // Resolved in a later step, since the ice bar may not be built yet.
  if (ice) build.links.push_back([&trap, ice](LevelBuild& linked) { trap.IceBarObj = linked.Built(ice); });
}
