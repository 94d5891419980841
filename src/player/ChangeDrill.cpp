/*
 * Flips the rocket's drill mode according to the rocket's own state; without a rocket the label
 * stays unchanged.
 */
#include "player/ChangeDrill.h"

#include "player/BulletController.h"

void ChangeDrill::OnClick() {
  BulletController* rocket = BulletController::Instance;
  if (!rocket) return;
  if (rocket->IsDrill()) {
    rocket->TurnOffDrill();
    text = "Drill: Off";
  } else {
    rocket->TurnOnDrill();
    text = "Drill: On";
  }
}
