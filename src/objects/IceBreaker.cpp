/*
 * Burns an ice bar on a contact whose squared relative speed exceeds 3, about 1.73 units per
 * second.
 */
#include "objects/IceBreaker.h"

#include "objects/Burnable.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"

void BreakIceBarOnHardHit(const Collision2D& collision) {
  if (collision.gameObject->tag == ObjectTag::IceBar && collision.relativeVelocity.SqrMagnitude() > kIceBreakingSpeed2)
    BurnIceBar(*collision.gameObject);
}
