#pragma once
// What every level template's root implements; the rest of the game reaches a loaded level
// only through it.

class LevelMap {
 public:
  virtual ~LevelMap() = default;
  // The level has been created: it starts itself (enemy count, shots, player position).
  virtual void OnStartLevel() = 0;
  // The level reports itself finished (scene-bound events).
  virtual void OnFinishLevel() = 0;
  // A shot reached no enemy: the enemies mock the player.
  virtual void OnPlayerShotFailed() = 0;
  // The level's characters react to a win or a loss.
  virtual void WinHostage() = 0;
  virtual void LoseHostage() = 0;
};
