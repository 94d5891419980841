/*
 * Places and plays the level's effects on request. Awake fills the missing templates, and Start
 * publishes the first manager through Instance and GameLinks. Explosions, keys and coins go
 * through PlayPooled, while the drill pickup, weapon change and muzzle each reuse a single object,
 * so a new play cuts off the one before.
 */
#include "effects/EffectManage.h"

#include <cmath>
#include <numbers>

#include "effects/BaseEffect.h"
#include "effects/EffectLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

EffectManage* EffectManage::Instance = nullptr;

namespace {

using Builder = BaseEffect& (*)(GameObject&);

// Takes the pointer by reference so that it can fill the field; a template already assigned is
// kept.
void BuildIfMissing(BaseEffect*& field, GameObject& parent, Builder build) {
  if (!field) field = &build(parent);
}

}  // namespace

void EffectManage::Awake() {
  GameObject& self = gameObject();
  BuildIfMissing(ExlporeEffectPref, self, EffectLibrary::BuildRocketExplosion);
  BuildIfMissing(ExlporeEffectPref1, self, EffectLibrary::BuildBombExplosion);
  BuildIfMissing(GetKeyPref1, self, EffectLibrary::BuildKeySparkle);
  BuildIfMissing(CoinEffectPref, self, EffectLibrary::BuildCoinSparkle);
  BuildIfMissing(GetDrillEffect, self, EffectLibrary::BuildDrillPickupFlash);
  // These two are played without being switched on, so they stay on.
  if (!ChangeDrillEffect) {
    ChangeDrillEffect = &EffectLibrary::BuildChangeWeaponFlash(self);
    ChangeDrillEffect->gameObject().SetActive(true);
  }
  if (!MuzzleEffect) {
    MuzzleEffect = &EffectLibrary::BuildMuzzleFlash(self);
    MuzzleEffect->gameObject().SetActive(true);
  }
}

void EffectManage::Start() {
  if (Instance) return;
  Instance = this;
  GameLinks::Get().effects = this;
}

void EffectManage::OnDestroy() {
  // A manager that never became Instance must not clear the links of the one that did.
  if (Instance != this) return;
  Instance = nullptr;
  if (GameLinks::Get().effects == this) GameLinks::Get().effects = nullptr;
}

void EffectManage::PlayPooled(BaseEffect& prefab, std::vector<BaseEffect*>& pool, Vector2 pos) {
  for (BaseEffect* effect : pool) {
    GameObject& object = effect->gameObject();
    // Being switched off is the only sign that a copy is free, so a copy that never hides is never
    // reused.
    if (object.activeSelf()) continue;
    object.SetActive(true);
    object.SetParent(&gameObject());
    // Set after the reparenting, so that a change of parent cannot shift the final position.
    object.transform().SetPosition(pos);
    effect->Play();
    return;
  }
  BaseEffect& copy = prefab.Clone(gameObject());
  pool.push_back(&copy);
  copy.transform().SetPosition(pos);
  // Must come before Play, which schedules the auto-hide only for an active object; otherwise the
  // copy would not return to the pool.
  copy.gameObject().SetActive(true);
  copy.Play();
}

void EffectManage::TurnOnExplore(Vector2 pos) { PlayPooled(*ExlporeEffectPref, listExploreEff, pos); }

void EffectManage::TurnOnExploreBomb(Vector2 pos) {
  PlayPooled(*ExlporeEffectPref1, listExploreEff1, pos);
  if (SoundLink* sound = GameLinks::Get().sound) sound->Play_ExploreBomb();
}

void EffectManage::TurnOnGetKey(Vector2 pos) { PlayPooled(*GetKeyPref1, listKeyEff1, pos); }

void EffectManage::TurnOnGetDrillEffect(Vector2 pos) {
  GetDrillEffect->transform().SetPosition(pos);
  GetDrillEffect->gameObject().SetActive(true);
  GetDrillEffect->Play();
}

void EffectManage::TurnOnChangeWeapon() {
  if (playerTransform) ChangeDrillEffect->transform().SetPosition(playerTransform->position());
  ChangeDrillEffect->Play();
}

void EffectManage::TurnOnCoinEffect(Vector2 pos) { PlayPooled(*CoinEffectPref, listCoinEffect, pos); }

void EffectManage::TurnOnMuzzle() {
  if (muzzleTransform) {
    Transform& flash = MuzzleEffect->transform();
    const Vector2 muzzle = muzzleTransform->position();
    // The muzzle's own +x axis in the world, also through mirrored parents.
    const Vector2 along = muzzleTransform->TransformPoint({1.0f, 0.0f}) - muzzle;
    flash.SetPosition(muzzle);
    // atan2 gives radians and SetRotation takes degrees. A muzzle mirrored to face left has
    // `along` = (-1, 0), which gives 180.
    flash.SetRotation(std::atan2(along.y, along.x) * 180.0f / std::numbers::pi_v<float>);
  }
  MuzzleEffect->Play();
}

void EffectManage::TurnOnExplore() { ExlporeEffectPref->Play(); }

void EffectManage::TurnOffExplore() { ExlporeEffectPref->Stop(); }
