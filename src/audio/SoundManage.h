#pragma once
// The sound manager: one player for overlapping effects, one for the looping music (changed with
// a short fade) and one for the rocket's engine loop; the sound, music and vibration switches in
// the preference store; one named operation per game event. Reached through `Instance` and, for
// the game spine, through GameLinks' sound link. Lives for the whole run.

#include <memory>
#include <vector>

#include "core/GameLinks.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Component.h"

class AudioClip;
class AudioDevice;
class Haptics;
class SoundBank;

class SoundManage : public Component, public SoundLink {
 public:
  static SoundManage* Instance;

  static constexpr const char* SOUNDKEY = "Sound";
  static constexpr const char* MUSICKEY = "Music";
  static constexpr const char* VIBRATEKEY = "Vibrate";

  // Music types.
  static constexpr int kNoMusic = -1;
  static constexpr int kHomeMusic = 0;
  static constexpr int kGameMusic = 1;
  static constexpr int kDanceMusic = 3;
  static constexpr int kGiftOrChestMusic = 4;
  static constexpr int kSpinMusic = 6;
  static constexpr int kShopMusic = 7;

  static constexpr float kMusicFadeSeconds = 0.5f;
  static constexpr float kRocketRunDelay = 0.25f;  // seconds from the start sound to the engine loop

  // The clips come from `bank` (synthesized now if it is not yet); the players from `device`,
  // which must outlive the manager. Without `haptics` the device never vibrates.
  SoundManage(SoundBank& bank, AudioDevice& device, Haptics* haptics = nullptr);

  // Switches.
  bool _soundBool = true;
  bool _vibrateBool = true;
  bool _musicBool = true;
  bool IsSoundOn() const { return _soundBool; }
  bool IsVibrateOn() const { return _vibrateBool; }
  bool IsMusicOn() const { return _musicBool; }
  static void FirstInit();
  // A switch as the preference store holds it (on unless stored otherwise): what the settings
  // show in a scene without sound, such as a screenshot.
  static bool StoredSwitch(const char* key);
  void FetchData();
  void SetSoundActive(bool set);
  void SetVibrateActive(bool set);
  void SetMusicActive(bool set);
  void DoVibrate();

  std::unique_ptr<AudioPlayer> sound_audioSource;
  std::unique_ptr<AudioPlayer> music_audioSource;
  std::unique_ptr<AudioPlayer> engine_audioSource;

  float maxSoundVolume = 0.7f;
  float maxMusicVolume = 0.2f;  // every music change fades up to this
  float delayCoinPickUp = 0.02f;  // seconds between coin pick-up sounds
  float delayCoinPickUpTimer = 0.0f;
  float timeLifeFirework = 3.0f;  // seconds between repeated firework sounds
  bool bFireWork = false;
  float timerFirework = 0.0f;
  float laughtimer = 0.0f;  // seconds until an enemy may laugh again
  bool isRocketRun = false;  // the engine loop is meant to be running
  int musicType = kNoMusic;
  SequenceId changeIE;  // the running volume change

  // Clips (null: that sound is silent).
  const AudioClip* buttonclick = nullptr;
  const AudioClip* buttonclickOpen = nullptr;
  const AudioClip* buttonclickClose = nullptr;
  const AudioClip* playClick = nullptr;
  const AudioClip* boopClip = nullptr;
  const AudioClip* fireworkClip = nullptr;
  const AudioClip* coinPickUpClip = nullptr;
  const AudioClip* coinGainClip = nullptr;
  const AudioClip* upgradeClip = nullptr;
  const AudioClip* switchClip = nullptr;
  const AudioClip* rotationClip = nullptr;
  const AudioClip* levelCompleteClip = nullptr;
  const AudioClip* levelFailClip = nullptr;
  const AudioClip* levelFailMusicClip = nullptr;
  const AudioClip* getHintClip = nullptr;
  const AudioClip* happyClip = nullptr;
  const AudioClip* jumpClip = nullptr;
  const AudioClip* unlockSkinClip = nullptr;
  const AudioClip* selectClip = nullptr;
  const AudioClip* unlockGunClip = nullptr;
  const AudioClip* exploreClip = nullptr;
  const AudioClip* exploreBombClip = nullptr;
  const AudioClip* doorEndOpenClip = nullptr;
  const AudioClip* doorOpenClip = nullptr;
  const AudioClip* medicineEatClip = nullptr;
  const AudioClip* gunReloadClip = nullptr;
  const AudioClip* laughClip = nullptr;
  const AudioClip* laughClipEnemy = nullptr;
  const AudioClip* impactRockClip = nullptr;
  const AudioClip* pointerClip = nullptr;
  const AudioClip* jackpotClip = nullptr;
  const AudioClip* jackpotWinClip = nullptr;
  const AudioClip* rocketRun = nullptr;
  const AudioClip* drillRun = nullptr;
  const AudioClip* rocketStart = nullptr;
  const AudioClip* laserHitClip = nullptr;
  const AudioClip* collectClip = nullptr;
  const AudioClip* wrongClip = nullptr;
  const AudioClip* chestOpen = nullptr;
  const AudioClip* giftPanelClip = nullptr;
  const AudioClip* giftPopUpClip = nullptr;
  const AudioClip* collectDrillClip = nullptr;
  const AudioClip* rateClickClip = nullptr;
  const AudioClip* groundHitClip = nullptr;
  // Music.
  std::vector<const AudioClip*> bgHomes;
  std::vector<const AudioClip*> bgGames;
  const AudioClip* danceBG = nullptr;
  const AudioClip* shopMusic = nullptr;
  const AudioClip* giftMusic = nullptr;
  const AudioClip* chestMusic = nullptr;
  const AudioClip* spinMusic = nullptr;
  // Clip arrays: one entry drawn at random each time.
  std::vector<const AudioClip*> hurtPlayer;
  std::vector<const AudioClip*> hurtEnemy;
  std::vector<const AudioClip*> cheerClips;
  std::vector<const AudioClip*> stars;
  std::vector<const AudioClip*> iceBrokenClips;

  // One-shot effects: nothing while sound is off.
  void PlaySound(const AudioClip* clip);
  void Play_ButtonClick() override;
  void Play_CoinGain() override;
  void Play_CoinPickUp() override;
  void Play_UnlockSkin();
  void Play_UnlockGun();
  void Play_Select();
  void Play_LevelComplete() override;
  void Play_HappySound() override;
  void Play_LevelFail() override;
  void Play_RocketStart() override;
  void Play_Explore() override;
  void Play_ExploreBomb() override;
  void Play_ImpactRock() override;
  void Play_HurtEnemy() override;
  void Play_Laugh() override;
  void Play_Laugh_Enemy() override;
  void PLay_ReloadGun() override;
  void Play_IceBroken();
  void Play_LaserHit();
  void Play_Switch();
  void Play_CollectKey();
  void PlayMedicineEat();
  // Entry `index` of `stars`, clamped to the array.
  void Play_Star(int index);
  void Play_GiftPanel();
  void Play_GiftPopup();
  void Play_CollectDrill();
  void Play_Firework();
  void Play_ChestOpen();
  void Play_Wrong();
  void Play_Pointer();
  void Play_Jackpot();
  void Play_JackpotWin();
  void Play_RateClick();
  void PLay_GroundHit() override;
  void Play_Cheer();
  void Play_RotationSound();
  void PlayBoop();
  void Play_GainHint();
  void Play_DoorOpen();
  void Play_DoorEndOpen();
  void Play_ClickOpen();
  void Play_ClickClose();
  void Play_Upgrade();
  void Play_PlayButtonClick();
  void Play_HurtPlayer();
  void Play_Jump();
  // The character's voice (Sound_Character).
  void Play_Win() override;
  void Play_Dead() override;

  // The engine loop.
  void Play_RocketRun();
  void Stop_RocketRun() override;
  void StopDrill() override;
  void Play_Drill() override;
  void CheckPauseGame();
  void CheckContinueGame();

  void StartFirework() { bFireWork = true; }
  void StopFireWork() override { bFireWork = false; }

  // Music.
  void Play_HomeMusic() override;
  void Play_GameMusic() override;
  void PlayDanceMusic();
  void Play_GiftMusic();
  void Play_ChestMusic();
  void Play_SpinMusic();
  void Play_ShopMusic();
  void Play_LoseGameMusic() override;
  void StopMusic();
  // Fades the music out, changes to `clip` and fades it in, over `time` seconds.
  void OnChangeMusic(float time, const AudioClip* clip);
  // Moves a player's volume to `percent` of its maximum over `timeChange` seconds: source 0
  // the music, 1 the effects, 3 the engine loop.
  void ChangeVolume(int source, float percent, float timeChange);

  void CheckFocus(bool isFocus) override;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // A random entry of `clips`, or null when it is empty.
  static const AudioClip* Pick(const std::vector<const AudioClip*>& clips);
  // Stops, loops and fades to a random entry of `clips` (nothing more when empty).
  void ChangeToOneOf(const std::vector<const AudioClip*>& clips);
  Sequence ChangeMusicIE(float time, const AudioClip* clip);
  Sequence ChangeVolumeIE(AudioPlayer& player, float target, float timeChange);

  Haptics* haptics_;
  float rocketRunDelay_ = 0.0f;  // counts down to the delayed Play_RocketRun (0: none pending)
};
