#pragma once
// The level map of a normal level: the level's own settings (camera size, shots, where the
// player stands, whether the end waits longer) and its enemies; starts the level and plays the
// level-wide reactions at its end.

#include <vector>

#include "core/LevelMap.h"
#include "platform/scene/Component.h"

class Enemy;
class Transform;

class NormalLevelMap : public Component, public LevelMap {
 public:
  float camSize = 65.0f;  // camera size asked for this level
  int numberOfBullet = 3;
  Transform* Dad_Destruction2D = nullptr;
  Transform* PlayerPosition = nullptr;  // a negative horizontal scale faces the player left
  Transform* Dad_Object = nullptr;
  Transform* Dad_Enemy = nullptr;  // its direct children are the level's enemies
  Transform* Dad_Water = nullptr;
  std::vector<Enemy*> listEnemy;
  bool isWaitEndGameLongTime = false;
  bool didCallLose = false;

  float CamSize() const { return camSize; }

  void OnStartLevel() override;
  void Setup() override {}
  void TurnOffLevel() override {}
  void TurnOnLevel() override {}
  void OnFinishLevel() override;
  void OnLoseLevel() override;
  void OnCheckWin() override {}
  void OnHintShow() override {}
  void CheckSkin() override {}
  void OnPlayerShotFailed() override;
  void WinHostage() override {}
  void LoseHostage() override;

 protected:
  // The start steps every level map shares, before it collects its characters.
  void StartLevel();
  void CollectEnemies();

 private:
  Sequence FinishIE();
  Sequence LoseIE();
};
