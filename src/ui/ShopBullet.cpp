/*
 * Fires the preview rocket. A shot is set up at the start point, moved into the flight space, then
 * flown by a sequence that hides the picture at the end.
 */
#include "ui/ShopBullet.h"

#include "economy/SkinAndGunManage.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/Tween.h"
#include "player/RocketRenderer.h"
#include "ui/PlayerShopController.h"

void ShopBullet::Awake() {
  if (!thisTrans) thisTrans = &transform();
  if (!flightSpace) flightSpace = thisTrans->parent();
}

void ShopBullet::StartMoveBullet() {
  if (!playerShop || !playerShop->bulletStartTrans || !flightSpace) return;
  // An earlier flight left running would pull the new rocket along and hide it too soon.
  StopSequence(flight_);
  if (bulletImg) bulletImg->gameObject().SetActive(false);
  Transform& start = *playerShop->bulletStartTrans;
  thisTrans->gameObject().SetParent(&start.gameObject(), false);
  thisTrans->localPosition = {};
  thisTrans->localRotation = 0.0f;
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (bulletImg) {
    if (catalogue && catalogue->currentGunSelected) bulletImg->SetPicture(catalogue->currentGunSelected->bulletImage);
    bulletImg->gameObject().SetActive(true);
  }

  // Keeps the world pose, so `from` below is the muzzle seen from the flight space and later
  // movement of the figure doesn't drag the rocket.
  thisTrans->gameObject().SetParent(&flightSpace->gameObject(), true);
  // Ten units along the start point's facing, measured in the flight space.
  const Vector2 from = thisTrans->localPosition;
  const Vector2 ahead = flightSpace->InverseTransformPoint(start.TransformPoint({1, 0})) - from;
  // Normalized because scaling between the spaces can change the length of `ahead`.
  const Vector2 target = from + ahead.Normalized() * kFlightDistance;
  flight_ = StartSequence(FlyIE(flightSpace->TransformPoint(target)));
}

Sequence ShopBullet::FlyIE(Vector2 target) {
  co_await MoveTo(*thisTrans, target, kFlightSeconds);
  if (bulletImg) bulletImg->gameObject().SetActive(false);
}
