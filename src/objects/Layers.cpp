#include "objects/Layers.h"

#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"

namespace Layers {

void SetUpCollisionMatrix() {
  // The rocket is a trigger that meets everything; ropes only meet what can hang on them or cut them.
  Physics2D::IgnoreLayerCollision(kRope, kRope);
  Physics2D::IgnoreLayerCollision(kWater, kBullet);
  // A pin's area looks only for the bars it holds.
  for (int layer = 0; layer < GameObject::kLayerCount; ++layer)
    if (layer != kGround && layer != kIceBar) Physics2D::IgnoreLayerCollision(kPin, layer);
}

}  // namespace Layers
