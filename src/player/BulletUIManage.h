#pragma once
// Counts the shots left in a level and turns them into the star rating of a win. Reached
// through `Instance`; a second counter destroys its own object. (The HUD's shot icons are
// drawn from these counts.)

#include "core/GameLinks.h"
#include "platform/Component.h"

class BulletUIManage : public Component, public ShotCounterLink {
 public:
  static BulletUIManage* Instance;

  int NumberOfBulletMax = 0;       // shots the level started with
  int CurrentNumberOfButtlet = 0;  // shots left, never below 0

  // Prepares the counter for a level with `numberMax` shots.
  void SetupStart(int numberMax);
  // One shot was fired.
  void UpdateData();
  bool canShoot() const { return CurrentNumberOfButtlet > 0; }
  // Shots left + 1, within 1 to 3.
  int GetStarCount() const override;

  void Awake() override;
  void OnDestroy() override;
};
