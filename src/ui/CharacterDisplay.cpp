#include "ui/CharacterDisplay.h"

#include "economy/SkinAndGunManage.h"
#include "platform/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "ui/ShopBullet.h"

namespace {
// Idle draws that may repeat the playing one before the cycle keeps the last draw.
constexpr int kIdleDraws = 5;

const SkinData* DisplayedGun() {
  return SkinAndGunManage::Instance ? SkinAndGunManage::Instance->currentGunSelected : nullptr;
}
}  // namespace

void CharacterDisplay::Start() {
  if (!anim) anim = gameObject().GetComponent<SkeletonAnimation>();
  EnsureSkeleton();
  RenewChangeListener();
}

bool CharacterDisplay::EnsureSkeleton() {
  if (!anim) return false;
  if (!anim->IsValid()) {
    if (!animDataAsset) return false;
    anim->Initialize(animDataAsset);
  }
  if (!rocketSlot) rocketSlot = anim->FindSlot("rocket");
  if (!gunOffSlot) gunOffSlot = anim->FindSlot("00/gun");
  return true;
}

void CharacterDisplay::RenewChangeListener() {
  if (!anim) return;
  anim->RemoveEventListener(changeListener_);
  changeListener_ = anim->AddEventListener([this](const std::string& eventName) {
    if (eventName == "change") OffGun();
  });
}

void CharacterDisplay::PlayOnce(const std::string& animation) {
  isChangeFirst = true;
  if (anim) anim->SetAnimation(0, animation, false);
  currentIndex = 0;
  canChange = true;
  waitChangeTimer = anim ? anim->Duration(animation) : 0.0f;
}

void CharacterDisplay::FireAfter(double delay) {
  if (!shopBullet) return;
  CancelInvoke();
  Invoke(
      [this] {
        shopBullet->StartMoveBullet();
        OnFired();
      },
      delay);
}

void CharacterDisplay::Update() {
  if (waitChangeTimer > 0.0f) {
    waitChangeTimer -= static_cast<float>(Time::deltaTime());
    return;
  }
  if (canChange) ChangeIdle();
}

void CharacterDisplay::ChangeIdle() {
  isOffGun = false;
  if (isChangeFirst) {
    isChangeFirst = false;
    currentIndex = 0;
    LoopRestingIdle();
    return;
  }
  Random& random = Engine::Current().random();
  const int count = static_cast<int>(idleAnims.size());
  int index = random.Between(0, count - 1);
  for (int draw = 1; draw < kIdleDraws && index == currentIndex; ++draw) index = random.Between(0, count - 1);
  currentIndex = index;
  if (index == 0) {
    LoopRestingIdle();
  } else {
    const std::string& idle = idleAnims[static_cast<size_t>(index)];
    if (anim) anim->SetAnimation(0, idle, false);
    waitChangeTimer = anim ? anim->Duration(idle) : 0.0f;
  }
  OnIdleDrawn(index);
}

void CharacterDisplay::LoopRestingIdle() {
  if (anim && !idleAnims.empty()) anim->SetAnimation(0, idleAnims.front(), true);
  waitChangeTimer = static_cast<float>(Engine::Current().random().Between(kRestShortest, kRestLongest));
}

void CharacterDisplay::LateUpdate() {
  const SkinData* gun = DisplayedGun();
  if (!gun || !AppliesGun()) return;
  if (isOffGun) {
    if (rocketSlot) rocketSlot.ClearAttachment();
    if (gunOffSlot) gunOffSlot.SetAttachment(gun->name);
  } else {
    if (gunOffSlot) gunOffSlot.ClearAttachment();
    if (rocketSlot) rocketSlot.SetAttachment(gun->name);
  }
}
