#pragma once
// What the level manager and the game controller ask of subsystems that are built on top of
// them: the player and rocket, the screens, the sound, the progress track and the keys. Each of
// those registers itself in GameLinks when it starts and leaves when it is destroyed; a link
// that is not set is skipped.

#include <functional>
#include <string>

#include "platform/Vector2.h"
#include "platform/scene/ObjectTag.h"

class PlayerLink {
 public:
  virtual ~PlayerLink() = default;
  virtual void Win() = 0;
  virtual void Lose() = 0;
  // The drill effect objects and the drill gun effect.
  virtual void TurnOffDrillEffects() = 0;
};

class RocketLink {
 public:
  virtual ~RocketLink() = default;
  virtual void TurnOffDrill() = 0;
  virtual bool IsMoving() const = 0;
  // Explodes where it is.
  virtual void DoExploreWin() = 0;
  // Hidden in the launcher.
  virtual void Deactive() = 0;
  // Computes the play-area box that ends a flight, from the camera size for the 9:16 shape.
  virtual void CalculateBound(float cameraSize) = 0;
};

class ShotCounterLink {
 public:
  virtual ~ShotCounterLink() = default;
  // Stars earned by the shots left, 1 to 3.
  virtual int GetStarCount() const = 0;
};

class ScreensLink {
 public:
  virtual ~ScreensLink() = default;
  virtual void HideHud() = 0;
  virtual void UpdateLevelText() = 0;
  virtual void OpenWinPanel() = 0;
  virtual void OpenLosePanel() = 0;
  virtual void OpenGiftPanel() = 0;
  // Opens the rate popup with `callback` as what closing it does.
  virtual void OpenRatePopup(std::function<void()> callback) = 0;
  // Opens the rate popup keeping whatever callback it holds.
  virtual void OpenRatePopup() = 0;
  virtual void OpenKeyPanel(std::function<void()> callback) = 0;
  virtual void ShowMessage(const std::string& title, const std::string& text, std::function<void(bool)> callback) = 0;
  virtual void UpdateCoin() = 0;
  // The HUD's drill button: shown when the rocket is back on the gun (the HUD decides), hidden
  // when it is fired.
  virtual void ShowButtonDrill() = 0;
  virtual void HideButtonDrill() = 0;
};

class SoundLink {
 public:
  virtual ~SoundLink() = default;
  virtual void Play_Win() = 0;
  virtual void Play_LevelComplete() = 0;
  virtual void Play_HappySound() = 0;
  virtual void Play_LevelFail() = 0;
  virtual void StopDrill() = 0;
  virtual void Stop_RocketRun() = 0;
  virtual void CheckFocus(bool hasFocus) = 0;
  virtual void Play_HurtEnemy() = 0;
  virtual void Play_Laugh_Enemy() = 0;
  virtual void Play_ImpactRock() = 0;
  virtual void PLay_GroundHit() = 0;
  virtual void Play_RocketStart() = 0;
  virtual void Play_Explore() = 0;
  // TNT and gas tank explosions.
  virtual void Play_ExploreBomb() = 0;
  virtual void Play_Drill() = 0;
  virtual void PLay_ReloadGun() = 0;
  virtual void Play_Laugh() = 0;
  virtual void Play_Dead() = 0;
  // Interface sounds and music.
  virtual void Play_ButtonClick() = 0;
  virtual void Play_CoinGain() = 0;
  virtual void Play_CoinPickUp() = 0;
  virtual void Play_GameMusic() = 0;
  virtual void Play_HomeMusic() = 0;
  virtual void Play_LoseGameMusic() = 0;
  virtual void StopFireWork() = 0;
};

class EffectsLink {
 public:
  virtual ~EffectsLink() = default;
  // The rocket's explosion at a world position.
  virtual void TurnOnExplore(Vector2 position) = 0;
  // An explosive's blast at a world position, with the bomb sound.
  virtual void TurnOnExploreBomb(Vector2 position) = 0;
  // The flash on the player when the launcher changes to or from the drill.
  virtual void TurnOnChangeWeapon() = 0;
  // The gun's muzzle flash as the rocket is fired.
  virtual void TurnOnMuzzle() = 0;
  // Stops the rocket explosion effect itself.
  virtual void TurnOffExplore() = 0;
};

class ProgressLink {
 public:
  virtual ~ProgressLink() = default;
  // Fill of the progress track, 1.0 when full.
  virtual float GetProgress() const = 0;
  virtual void OnProgressGain() = 0;
  virtual void OnProgressGainAgain() = 0;
};

class KeysLink {
 public:
  virtual ~KeysLink() = default;
  virtual int KeyCount() const = 0;
  // Keys needed to open the chest room.
  virtual int valRequire() const = 0;
  // A level's key was picked up at world position `position`.
  virtual void CollectKey(Vector2 position) = 0;
};

class LevelSceneLink {
 public:
  virtual ~LevelSceneLink() = default;
  virtual void ClearWater() = 0;
};

class BackgroundLink {
 public:
  virtual ~BackgroundLink() = default;
  // Shows the background of level `level`.
  virtual void TurnOnBG(int level) = 0;
};

// Hears what happens in a level, for the headless simulator's report.
class PlayEventsLink {
 public:
  virtual ~PlayEventsLink() = default;
  virtual void OnKilled(const std::string& name, ObjectTag killerTag) = 0;
  // `by` is the tag of what exploded: the rocket ("Bullet"), a TNT, a TNT2 or a gas tank.
  virtual void OnExplosion(Vector2 point, ObjectTag by) = 0;
  virtual void OnShotFailed() = 0;
  // A floor button pressed by a body of tag `by`.
  virtual void OnButtonPressed(const std::string& name, ObjectTag by) = 0;
  // A door starting to move, to its open position or to its closed one.
  virtual void OnDoorMoved(const std::string& name, bool opening) = 0;
  // The rope of that name was cut at that segment (0 is the upper end's).
  virtual void OnRopeCut(const std::string& rope, int segment) = 0;
  virtual void OnWin() = 0;
  virtual void OnLose() = 0;
  // `body` went into the teleport mouth `from` and came out of `to`.
  virtual void OnTeleport(const std::string& body, const std::string& from, const std::string& to) = 0;
  // The rocket took the pickup `name`: "drill" or "key".
  virtual void OnPickup(const std::string& name, const std::string& kind) = 0;
};

struct GameLinks {
  PlayerLink* player = nullptr;
  RocketLink* rocket = nullptr;
  ShotCounterLink* shots = nullptr;
  ScreensLink* screens = nullptr;
  SoundLink* sound = nullptr;
  ProgressLink* progress = nullptr;
  KeysLink* keys = nullptr;
  LevelSceneLink* levelScene = nullptr;
  BackgroundLink* background = nullptr;
  EffectsLink* effects = nullptr;
  PlayEventsLink* events = nullptr;

  // The links of the running game; cleared when a game is torn down.
  static GameLinks& Get();
};
