#pragma once
// Plays the level's particle effects. Effects that can show several times at once (explosions,
// key and coin pickups) are pooled copies of a template; the pools only grow, and a copy returns
// to its pool when its object is switched off (by its auto-hide). The first manager to start is
// `Instance` and the game's EffectsLink.
//
// The templates are switched-off effect objects under the manager; each carries the builder that
// made it (BaseEffect::builder), which builds the pooled copies, since the engine cannot copy an
// object. Every effect field left unset is built in Awake from EffectLibrary.

#include <vector>

#include "core/GameLinks.h"
#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class BaseEffect;
class Transform;

class EffectManage : public Component, public EffectsLink {
 public:
  static EffectManage* Instance;

  BaseEffect* ExlporeEffectPref = nullptr;   // rocket explosion template, also played itself
  BaseEffect* ExlporeEffectPref1 = nullptr;  // bomb explosion template
  BaseEffect* GetKeyPref1 = nullptr;         // key pickup template
  std::vector<BaseEffect*> listExploreEff;
  std::vector<BaseEffect*> listExploreEff1;
  std::vector<BaseEffect*> listKeyEff1;
  BaseEffect* CoinEffectPref = nullptr;
  std::vector<BaseEffect*> listCoinEffect;
  BaseEffect* ChangeDrillEffect = nullptr;  // on the player, see playerTransform
  BaseEffect* GetDrillEffect = nullptr;     // a single object, moved to each pickup
  BaseEffect* MuzzleEffect = nullptr;       // at the gun, see muzzleTransform
  float dustOffsetY = 1.0f;                 // kept for the scene's sake; no operation reads it

  // When set, ChangeDrillEffect is moved onto the player, and MuzzleEffect onto the muzzle and
  // turned along it, as they play. Unset, they play where they are.
  Transform* playerTransform = nullptr;
  Transform* muzzleTransform = nullptr;

  void TurnOnExplore(Vector2 pos) override;
  // The bomb explosion, then the bomb sound.
  void TurnOnExploreBomb(Vector2 pos) override;
  void TurnOnGetKey(Vector2 pos);
  void TurnOnGetDrillEffect(Vector2 pos);
  void TurnOnChangeWeapon() override;
  void TurnOnCoinEffect(Vector2 pos);
  void TurnOnMuzzle() override;
  // Plays or stops the explosion template itself.
  void TurnOnExplore();
  void TurnOffExplore() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayPooled(BaseEffect& prefab, std::vector<BaseEffect*>& pool, Vector2 pos);
};
