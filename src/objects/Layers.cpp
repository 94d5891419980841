#include "objects/Layers.h"

#include "platform/physics/Physics2D.h"

namespace Layers {

void SetUpCollisionMatrix() {
  // The rocket is a trigger that meets everything; ropes only meet what can hang on them or cut them.
  Physics2D::IgnoreLayerCollision(kRope, kRope);
  Physics2D::IgnoreLayerCollision(kWater, kBullet);
}

}  // namespace Layers
