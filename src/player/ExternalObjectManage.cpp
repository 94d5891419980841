/*
 * Switches three lists of scene objects on and off, skipping null entries. The drill list goes
 * through isOn, so its objects are touched only when that state changes, while the other two lists
 * are written on every call.
 */
#include "player/ExternalObjectManage.h"

#include "platform/SoleInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

ExternalObjectManage* ExternalObjectManage::Instance = nullptr;

namespace {
void SetAllActive(const std::vector<GameObject*>& objects, bool active) {
  for (GameObject* object : objects)
    if (object) object->SetActive(active);
}
}  // namespace

void ExternalObjectManage::Awake() {
  if (!ClaimSoleInstance(Instance, *this)) return;
}

void ExternalObjectManage::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the registered one.
  if (Instance == this) Instance = nullptr;
}

void ExternalObjectManage::TurnOnDrillExternal() {
  if (isOn) return;
  isOn = true;
  SetAllActive(listDrillExternal, true);
}

void ExternalObjectManage::TurnOFfDrillExternal() {
  if (!isOn) return;
  isOn = false;
  SetAllActive(listDrillExternal, false);
}

void ExternalObjectManage::TurnOnDrillGunEffect() {
  for (GameObject* effect : listDrillGunExternal) {
    if (!effect) continue;
    // Relative to the parent, and set before activation so that the effect does not first appear
    // at its old place.
    effect->transform().localPosition = {0, 1};
    effect->SetActive(true);
  }
}

void ExternalObjectManage::TurnOffDrillGunEffect() { SetAllActive(listDrillGunExternal, false); }

void ExternalObjectManage::TurnOnTrailRocket() { SetAllActive(listTrailRocket, true); }

void ExternalObjectManage::TurnOffTrailRocket() { SetAllActive(listTrailRocket, false); }
