/*
 * Gives each reward the first switched-off number pop in its pool, and builds another when all of
 * them are showing.
 */
#include "effects/EffectUIManage.h"

#include "effects/AddUIEffect.h"
#include "effects/EffectLibrary.h"
#include "platform/SoleInstance.h"
#include "platform/scene/GameObject.h"

EffectUIManage* EffectUIManage::Instance = nullptr;

void EffectUIManage::Awake() {
  if (!addEffPref) addEffPref = &EffectLibrary::BuildNumberPop(gameObject());
}

void EffectUIManage::Start() { ClaimSoleInstance(Instance, *this); }

void EffectUIManage::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void EffectUIManage::TurnOnAddEffect(Vector2 pos, int /*type*/, int value, float offset) {
  AddUIEffect* pop = nullptr;
  for (AddUIEffect* pooled : listAddEffect) {
    if (!pooled->gameObject().activeSelf()) {
      pop = pooled;
      break;
    }
  }
  if (!pop) {
    // The new pop arrives switched off; Show switches it on, which also marks it as taken for the
    // search above.
    pop = &addEffPref->builder(gameObject());
    listAddEffect.push_back(pop);
  }
  pop->Show(pos, value, offset);
}
