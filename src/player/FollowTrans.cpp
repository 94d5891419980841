/*
 * Copies the target's position and rotation; without a target nothing moves.
 */
#include "player/FollowTrans.h"

#include "platform/scene/Transform.h"

void FollowTrans::FixedUpdate() {
  if (!transFollow) return;
  transform().SetPosition(transFollow->position());
  transform().SetRotation(transFollow->rotation());
}
