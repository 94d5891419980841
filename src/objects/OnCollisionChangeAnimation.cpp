/*
 * Turns a bullet's entry into and exit from a trigger area into calls on one linked character:
 * Scared on entry, Idle on exit. Both handlers share isChangedBullet, which keeps a second entry
 * from repeating the scare, and both do nothing while character is null. Build adds the trigger
 * collider and leaves the character link to a later step.
 */
#include "objects/OnCollisionChangeAnimation.h"

#include <algorithm>

#include "core/LevelObjectKinds.h"
#include "objects/Character.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "player/BulletController.h"

void OnCollisionChangeAnimation::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().tag != ObjectTag::Bullet || isChangedBullet || !character) return;
  const BulletController* rocket = other.gameObject().GetComponentInParent<BulletController>();
  if (!rocket || !rocket->IsMoving()) return;
  isChangedBullet = true;
  character->Scared();
}

void OnCollisionChangeAnimation::OnTriggerExit2D(Collider2D& other) {
  if (other.gameObject().tag != ObjectTag::Bullet || !character) return;
  isChangedBullet = false;
  character->Idle();
}

void OnCollisionChangeAnimation::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties,
                                       LevelBuild& build) {
  if (source.shape != LevelFileObject::Shape::Rectangle && source.shape != LevelFileObject::Shape::Ellipse)
    build.Problem(source, "an OnCollisionChangeAnimation is a rectangle or an ellipse: the zone");
  OnCollisionChangeAnimation& zone = object.AddComponent<OnCollisionChangeAnimation>();
  // A circle has a single radius, so an ellipse gets half its shorter side: a size of 4 by 2 gives
  // radius 1.
  if (source.shape == LevelFileObject::Shape::Ellipse)
    object.AddComponent<CircleCollider2D>(0.5f * std::min(source.size.x, source.size.y)).SetTrigger(true);
  else
    object.AddComponent<BoxCollider2D>(source.size).SetTrigger(true);
  const LevelFileObject* target = properties.Object("character", true, {"Enemy", "Hostage"});  // who gets scared
  // The lookup is queued, so it does not depend on the target being built before this zone. The
  // lambda holds zone by reference, so the component must still exist when it runs.
  build.links.push_back([&zone, target](LevelBuild& built) {
    if (GameObject* found = built.Built(target)) zone.character = found->GetComponent<Character>();
  });
}
