#include "player/BulletUIManage.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SoleInstance.h"

BulletUIManage* BulletUIManage::Instance = nullptr;

void BulletUIManage::Awake() {
  if (!ClaimSoleInstance(Instance, *this)) return;
  GameLinks::Get().shots = this;
}

void BulletUIManage::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  if (GameLinks::Get().shots == this) GameLinks::Get().shots = nullptr;
}

void BulletUIManage::SetupStart(int numberMax) {
  NumberOfBulletMax = std::max(0, numberMax);
  CurrentNumberOfButtlet = NumberOfBulletMax;
}

void BulletUIManage::UpdateData() { CurrentNumberOfButtlet = std::max(0, CurrentNumberOfButtlet - 1); }

int BulletUIManage::GetStarCount() const { return std::clamp(CurrentNumberOfButtlet + 1, 1, 3); }
