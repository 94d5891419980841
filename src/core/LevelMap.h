#pragma once
// What every level template's root implements; the rest of the game reaches a loaded level
// only through it. The operations keep the order in which the level objects expect them.

class LevelMap {
 public:
  virtual ~LevelMap() = default;
  // The level has been created: it starts itself (enemy count, shots, player position).
  virtual void OnStartLevel() = 0;
  virtual void Setup() = 0;
  virtual void TurnOffLevel() = 0;
  virtual void TurnOnLevel() = 0;
  // The level reports itself finished: a win after a short pause.
  virtual void OnFinishLevel() = 0;
  // The level reports itself lost: a loss after a short pause.
  virtual void OnLoseLevel() = 0;
  virtual void OnCheckWin() = 0;
  virtual void OnHintShow() = 0;
  virtual void CheckSkin() = 0;
  // A shot reached no enemy: the enemies mock the player.
  virtual void OnPlayerShotFailed() = 0;
  // The level's characters react to a win or a loss.
  virtual void WinHostage() = 0;
  virtual void LoseHostage() = 0;
};
