#include "objects/KillCharacter.h"

#include "core/LevelObjectKinds.h"
#include "objects/Burnable.h"
#include "objects/CharacterBodies.h"
#include "objects/Character.h"
#include "objects/HazardRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"

void KillCharacter::Kill(GameObject& body) {
  Character* character = body.GetComponentInParent<Character>();
  if (!character) return;
  if (IsPlayerBody(body) || IsHostageBody(body)) {
    if (!isCorpse) character->TakeDamage(gameObject().tag);
  } else if (body.tag == ObjectTag::Enemy) {
    character->TakeDamage(gameObject().tag);
  }
}

void KillCharacter::OnTriggerEnter2D(Collider2D& other) { Kill(other.gameObject()); }

void KillCharacter::OnCollisionEnter2D(const Collision2D& collision) {
  Kill(*collision.gameObject);
  // Touching an ice bar hard enough burns it.
  if (collision.gameObject->tag == ObjectTag::IceBar && collision.relativeVelocity.SqrMagnitude() > 3.0f)
    BurnIceBar(*collision.gameObject);
}

void KillCharacter::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild&) {
  KillCharacter& zone = object.AddComponent<KillCharacter>();
  zone.isCorpse = properties.Bool("isCorpse", false);  // kills enemies only
  object.tag = ObjectTag::KillCharacter;
  BoxCollider2D& area = object.AddComponent<BoxCollider2D>(source.size);
  const bool isTrigger = properties.Bool("isTrigger", true);  // false: a solid block that kills on touch
  area.SetTrigger(isTrigger);
  // A trigger zone is an unseen catch area; a solid one is a visible block of spikes.
  if (!isTrigger) object.AddComponent<HazardRenderer>(source.size);
}
