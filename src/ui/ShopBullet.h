#pragma once
// The preview rocket of the shop: fired from the preview figure's rocket start point, it flies
// 10 units along the start point's facing in 2.5 s with the displayed gun's rocket picture,
// then hides.

#include "platform/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Sequence.h"

class GameObject;
class RocketRenderer;
class PlayerShopController;
class Transform;

class ShopBullet : public Component {
 public:
  static constexpr float kFlightDistance = 10.0f;  // in the flight space's units
  static constexpr double kFlightSeconds = 2.5;

  RocketRenderer* bulletImg = nullptr;  // the rocket picture, on an object hidden between flights
  PlayerShopController* playerShop = nullptr;
  Transform* thisTrans = nullptr;  // its own when unset
  // What the rocket flies in once it leaves the start point: its parent at creation when unset.
  Transform* flightSpace = nullptr;

  void Awake() override;
  void StartMoveBullet();

 private:
  Sequence FlyIE(Vector2 target);

  SequenceId flight_;
};
