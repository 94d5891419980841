#pragma once
// Pops "+N" numbers on the interface where rewards are granted, from a pool of number pops that
// only grows. The first manager to start is `Instance`; a later one destroys its own object.

#include <vector>

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class AddUIEffect;

class EffectUIManage : public Component {
 public:
  static EffectUIManage* Instance;

  // The template of the pop (switched off); built in Awake when not set.
  AddUIEffect* addEffPref = nullptr;
  std::vector<AddUIEffect*> listAddEffect;

  // Shows "+value" at canvas position `pos` (an interface object's transform position), rising
  // by `offset` canvas units. `type` names the reward and changes nothing.
  void TurnOnAddEffect(Vector2 pos, int type, int value, float offset);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
