#pragma once
// The level map of a rescue level: a normal level map that also knows the hostages, who cheer
// at a win and despair at every loss notice.

#include <vector>

#include "core/NormalLevelMap.h"

class Hostage;

class RescueLevelmap : public NormalLevelMap {
 public:
  Transform* Dad_Hostage = nullptr;
  std::vector<Hostage*> listHostage;

  void OnStartLevel() override;
  void WinHostage() override;
  void LoseHostage() override;
};
