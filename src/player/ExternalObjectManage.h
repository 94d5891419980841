#pragma once
// Switchboard for the effect objects around the player and the rocket: the drill effects shown
// while a drilling rocket bores through ground, the drill gun's effects, and the rocket's trail
// objects. Reached through `Instance`; a second one destroys its own object.

#include <vector>

#include "platform/scene/Component.h"

class GameObject;

class ExternalObjectManage : public Component {
 public:
  static ExternalObjectManage* Instance;

  // Set in the scene.
  std::vector<GameObject*> listDrillExternal;
  std::vector<GameObject*> listDrillGunExternal;
  std::vector<GameObject*> listTrailRocket;

  bool isOn = false;  // the drill effect objects are on

  // Repeated calls do nothing (guarded by isOn).
  void TurnOnDrillExternal();
  void TurnOFfDrillExternal();
  // The drill gun's effects sit one unit above their holder.
  void TurnOnDrillGunEffect();
  void TurnOffDrillGunEffect();
  void TurnOnTrailRocket();
  void TurnOffTrailRocket();

  void Awake() override;
  void OnDestroy() override;
};
