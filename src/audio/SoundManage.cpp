/*
 * Plays effects, music and the engine loop through three audio players, with clips borrowed from
 * the sound bank in the constructor. Start reads the stored switches and begins the home music.
 * Effects go through PlaySound, which checks the sound switch; most music requests first compare
 * `musicType` to skip a repeat, then fade through OnChangeMusic, whose sequence works over several
 * frames. Update and LateUpdate count down the timers that space out effects and start the engine
 * loop after the rocket's start sound.
 */
#include "audio/SoundManage.h"

#include <algorithm>

#include "audio/SoundBank.h"
#include "audio/SoundSettings.h"
#include "audio/Sound_Character.h"
#include "platform/Haptics.h"
#include "platform/Prefs.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "player/BulletController.h"

SoundManage* SoundManage::Instance = nullptr;

namespace {

// One step of a fade: `weight` of the way from `volume` to `target`; all the way lands on the
// target exactly.
float StepToward(float volume, float target, float weight) {
  return weight >= 1.0f ? target : volume + (target - volume) * weight;
}

float FrameSeconds() { return static_cast<float>(Time::deltaTime()); }

}  // namespace

SoundManage::SoundManage(SoundBank& bank, AudioDevice& device, Haptics* haptics)
    : sound_audioSource(device.CreatePlayer()),
      music_audioSource(device.CreatePlayer()),
      engine_audioSource(device.CreatePlayer()),
      haptics_(haptics) {
  // The lookups below copy plain pointers once, so a clip not made by now would stay null. The
  // bank owns the clips and must outlive this manager.
  bank.SynthesizeRemaining();
  // Pairs each field with its recipe name. A name the bank does not know leaves the field null,
  // which PlaySound skips.
  for (auto [field, name] : std::initializer_list<std::pair<const AudioClip**, const char*>>{
           {&buttonclick, "buttonclick"}, {&buttonclickOpen, "buttonclickOpen"}, {&buttonclickClose, "buttonclickClose"},
           {&playClick, "playClick"}, {&boopClip, "boopClip"}, {&fireworkClip, "fireworkClip"},
           {&coinPickUpClip, "coinPickUpClip"}, {&coinGainClip, "coinGainClip"}, {&upgradeClip, "upgradeClip"},
           {&switchClip, "switchClip"}, {&rotationClip, "rotationClip"}, {&levelCompleteClip, "levelCompleteClip"},
           {&levelFailClip, "levelFailClip"}, {&levelFailMusicClip, "levelFailMusicClip"}, {&getHintClip, "getHintClip"},
           {&happyClip, "happyClip"}, {&jumpClip, "jumpClip"}, {&unlockSkinClip, "unlockSkinClip"},
           {&selectClip, "selectClip"}, {&unlockGunClip, "unlockGunClip"}, {&exploreClip, "exploreClip"},
           {&exploreBombClip, "exploreBombClip"}, {&doorEndOpenClip, "doorEndOpenClip"}, {&doorOpenClip, "doorOpenClip"},
           {&medicineEatClip, "medicineEatClip"}, {&gunReloadClip, "gunReloadClip"}, {&laughClip, "laughClip"},
           {&laughClipEnemy, "laughClipEnemy"}, {&impactRockClip, "impactRockClip"}, {&pointerClip, "pointerClip"},
           {&jackpotClip, "jackpotClip"}, {&jackpotWinClip, "jackpotWinClip"}, {&rocketRun, "rocketRun"},
           {&drillRun, "drillRun"}, {&rocketStart, "rocketStart"}, {&laserHitClip, "laserHitClip"},
           {&collectClip, "collectClip"}, {&wrongClip, "wrongClip"}, {&chestOpen, "chestOpen"},
           {&giftPanelClip, "giftPanelClip"}, {&giftPopUpClip, "giftPopUpClip"}, {&collectDrillClip, "collectDrillClip"},
           {&rateClickClip, "rateClickClip"}, {&groundHitClip, "groundHitClip"}, {&danceBG, "danceBG"},
           {&shopMusic, "shopMusic"}, {&giftMusic, "giftMusic"}, {&chestMusic, "chestMusic"}, {&spinMusic, "spinMusic"}})
    *field = bank.Clip(name);
  // These names may have several recipes; the vectors keep them in bank order, which Play_Star
  // relies on for its index.
  for (auto [field, name] : std::initializer_list<std::pair<std::vector<const AudioClip*>*, const char*>>{
           {&bgHomes, "bgHomes"}, {&bgGames, "bgGames"}, {&hurtPlayer, "hurtPlayer"}, {&hurtEnemy, "hurtEnemy"},
           {&cheerClips, "cheerClips"}, {&stars, "stars"}, {&iceBrokenClips, "iceBrokenClips"}})
    *field = bank.Clips(name);

  // Scene content: the music and the engine loop repeat; the music starts from silence.
  music_audioSource->SetLoop(true);
  music_audioSource->SetVolume(0.0f);
  engine_audioSource->SetLoop(true);
  engine_audioSource->SetVolume(maxSoundVolume);
}

// ---- Switches ----

void SoundManage::FirstInit() { SoundSettings::FirstInit(); }

// A missing key reads as 1, so switches start on; a stored value other than 1 counts as off.
bool SoundManage::StoredSwitch(const char* key) { return Prefs::GetInt(key, 1) == 1; }

void SoundManage::FetchData() {
  _soundBool = StoredSwitch(SOUNDKEY);
  _musicBool = StoredSwitch(MUSICKEY);
  _vibrateBool = StoredSwitch(VIBRATEKEY);
}

void SoundManage::SetSoundActive(bool set) {
  Prefs::SetInt(SOUNDKEY, set ? 1 : 0);
  _soundBool = set;
}

void SoundManage::SetVibrateActive(bool set) {
  Prefs::SetInt(VIBRATEKEY, set ? 1 : 0);
  _vibrateBool = set;
}

// The flag is set before Play_HomeMusic, which returns at once while music is off. Switching off
// goes through StopMusic, which clears `musicType`, so switching on again is not taken for a
// repeat. The home music is what comes back, whatever played before.
void SoundManage::SetMusicActive(bool set) {
  Prefs::SetInt(MUSICKEY, set ? 1 : 0);
  _musicBool = set;
  if (set)
    Play_HomeMusic();
  else
    StopMusic();
}

void SoundManage::DoVibrate() {
  if (_vibrateBool && haptics_) haptics_->Vibrate();
}

// ---- One-shot effects ----

const AudioClip* SoundManage::Pick(const std::vector<const AudioClip*>& clips) {
  // Without this check the upper bound below would be -1. Three clips give the range 0 to 2.
  if (clips.empty()) return nullptr;
  return clips[static_cast<size_t>(Engine::Current().random().Between(0, static_cast<int>(clips.size()) - 1))];
}

// The common gate for one-shot effects: it drops the request when sound is off or the clip is
// null, so callers need not check either.
void SoundManage::PlaySound(const AudioClip* clip) {
  if (_soundBool && clip) sound_audioSource->PlayOneShot(*clip);
}

void SoundManage::Play_ButtonClick() { PlaySound(buttonclick); }
void SoundManage::Play_CoinGain() { PlaySound(coinGainClip); }
void SoundManage::Play_UnlockSkin() { PlaySound(unlockSkinClip); }
void SoundManage::Play_UnlockGun() { PlaySound(unlockGunClip); }
void SoundManage::Play_Select() { PlaySound(selectClip); }
void SoundManage::Play_LevelComplete() { PlaySound(levelCompleteClip); }
void SoundManage::Play_HappySound() { PlaySound(happyClip); }
void SoundManage::Play_LevelFail() { PlaySound(levelFailClip); }
void SoundManage::Play_Explore() { PlaySound(exploreClip); }
void SoundManage::Play_ExploreBomb() { PlaySound(exploreBombClip); }
void SoundManage::Play_ImpactRock() { PlaySound(impactRockClip); }
void SoundManage::Play_Laugh() { PlaySound(laughClip); }
void SoundManage::PLay_ReloadGun() { PlaySound(gunReloadClip); }
void SoundManage::Play_LaserHit() { PlaySound(laserHitClip); }
void SoundManage::Play_Switch() { PlaySound(switchClip); }
void SoundManage::Play_CollectKey() { PlaySound(collectClip); }
void SoundManage::PlayMedicineEat() { PlaySound(medicineEatClip); }
void SoundManage::Play_GiftPanel() { PlaySound(giftPanelClip); }
void SoundManage::Play_GiftPopup() { PlaySound(giftPopUpClip); }
void SoundManage::Play_CollectDrill() { PlaySound(collectDrillClip); }
void SoundManage::Play_Firework() { PlaySound(fireworkClip); }
void SoundManage::Play_ChestOpen() { PlaySound(chestOpen); }
void SoundManage::Play_Wrong() { PlaySound(wrongClip); }
void SoundManage::Play_Pointer() { PlaySound(pointerClip); }
void SoundManage::Play_Jackpot() { PlaySound(jackpotClip); }
void SoundManage::Play_JackpotWin() { PlaySound(jackpotWinClip); }
void SoundManage::Play_RateClick() { PlaySound(rateClickClip); }
void SoundManage::PLay_GroundHit() { PlaySound(groundHitClip); }
void SoundManage::Play_RotationSound() { PlaySound(rotationClip); }
void SoundManage::PlayBoop() { PlaySound(boopClip); }
void SoundManage::Play_GainHint() { PlaySound(getHintClip); }
void SoundManage::Play_DoorOpen() { PlaySound(doorOpenClip); }
void SoundManage::Play_DoorEndOpen() { PlaySound(doorEndOpenClip); }
void SoundManage::Play_ClickOpen() { PlaySound(buttonclickClose); }
void SoundManage::Play_ClickClose() { PlaySound(buttonclickClose); }
void SoundManage::Play_Upgrade() { PlaySound(upgradeClip); }
void SoundManage::Play_PlayButtonClick() { PlaySound(playClick); }
void SoundManage::Play_Jump() { PlaySound(jumpClip); }

// Arrays are drawn from only when the sound will play, so a silent game draws no numbers.
void SoundManage::Play_HurtEnemy() {
  if (_soundBool) PlaySound(Pick(hurtEnemy));
}
void SoundManage::Play_IceBroken() {
  if (_soundBool) PlaySound(Pick(iceBrokenClips));
}
void SoundManage::Play_Cheer() {
  if (_soundBool) PlaySound(Pick(cheerClips));
}
void SoundManage::Play_HurtPlayer() {
  if (_soundBool) PlaySound(Pick(hurtPlayer));
}

// With three stars, index 5 plays entry 2 and index -1 plays entry 0. The empty case must leave
// first, since std::clamp needs a lower bound no higher than the upper one.
void SoundManage::Play_Star(int index) {
  if (stars.empty()) return;
  PlaySound(stars[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(stars.size()) - 1))]);
}

void SoundManage::Play_CoinPickUp() {
  // Coins collected together would stack the same sound. With a delay of 0.02 s and frames of
  // about 0.0167 s, the timer is still above zero after one frame and lets the next sound through
  // after two.
  if (!_soundBool || delayCoinPickUpTimer > 0.0f) return;
  PlaySound(coinPickUpClip);
  delayCoinPickUpTimer = delayCoinPickUp;
}

void SoundManage::Play_Laugh_Enemy() {
  // The null check also guards the length() call below. Using the clip's own length as the delay
  // keeps one enemy laugh from overlapping the next.
  if (!_soundBool || laughtimer > 0.0f || !laughClipEnemy) return;
  PlaySound(laughClipEnemy);
  laughtimer = laughClipEnemy->length();
}

void SoundManage::Play_RocketStart() {
  // With sound off the countdown is not started either. Otherwise Update calls Play_RocketRun once
  // the 0.25 s have run out.
  if (!_soundBool) return;
  PlaySound(rocketStart);
  rocketRunDelay_ = kRocketRunDelay;
}

// The voice lives in Sound_Character; without an instance the call does nothing.
void SoundManage::Play_Win() {
  if (Sound_Character::Instance) Sound_Character::Instance->Play_Win();
}

void SoundManage::Play_Dead() {
  if (Sound_Character::Instance) Sound_Character::Instance->Play_Dead();
}

// ---- The engine loop ----

void SoundManage::Play_RocketRun() {
  // Checked here because the delayed call from Update comes after the start sound, when the rocket
  // may have stopped or gone.
  const BulletController* rocket = BulletController::Instance;
  if (!rocket || !rocket->IsMoving() || rocket->IsSettingUp()) return;
  // Set before the sound check, so the flag follows the rocket's state and not the switch.
  isRocketRun = true;
  if (!_soundBool) return;
  engine_audioSource->SetClip(rocket->IsDrill() ? drillRun : rocketRun);
  engine_audioSource->Play();
}

// A delayed start still counting down is not cancelled here; Play_RocketRun's own checks decide
// whether the loop starts.
void SoundManage::Stop_RocketRun() {
  isRocketRun = false;
  engine_audioSource->Stop();
}

void SoundManage::StopDrill() { Stop_RocketRun(); }

// Starts the drill loop at once, without the rocket checks or the delay of Play_RocketRun. The
// stop ends a loop already running before its clip is exchanged.
void SoundManage::Play_Drill() {
  isRocketRun = true;
  if (!_soundBool) return;
  engine_audioSource->Stop();
  engine_audioSource->SetClip(drillRun);
  engine_audioSource->Play();
}

// Leaves `isRocketRun` set, which is how CheckContinueGame knows there is a loop to start again.
void SoundManage::CheckPauseGame() {
  if (_soundBool && isRocketRun) engine_audioSource->Stop();
}

void SoundManage::CheckContinueGame() {
  if (_soundBool && isRocketRun) engine_audioSource->Play();
}

// ---- Music ----

void SoundManage::ChangeToOneOf(const std::vector<const AudioClip*>& clips) {
  if (clips.empty()) return;
  // Cuts the old track at once, so the first half of the change that follows passes in silence
  // instead of fading it out.
  music_audioSource->Stop();
  music_audioSource->SetLoop(true);
  // A single clip is taken directly, without using up a random number; with several, Pick draws
  // one.
  OnChangeMusic(kMusicFadeSeconds, clips.size() == 1 ? clips.front() : Pick(clips));
}

// The type check lets callers ask for the home music repeatedly without restarting it. The type is
// recorded when the change begins, so a second request during the fade is ignored too.
void SoundManage::Play_HomeMusic() {
  if (!_musicBool || musicType == kHomeMusic) return;
  musicType = kHomeMusic;
  ChangeToOneOf(bgHomes);
}

void SoundManage::Play_GameMusic() {
  if (!_musicBool || musicType == kGameMusic) return;
  musicType = kGameMusic;
  ChangeToOneOf(bgGames);
}

void SoundManage::PlayDanceMusic() {
  if (!_musicBool || musicType == kDanceMusic) return;
  musicType = kDanceMusic;
  music_audioSource->Stop();
  music_audioSource->SetLoop(true);
  OnChangeMusic(kMusicFadeSeconds, danceBG);
}

// Does not stop the player first, unlike the home, game and dance requests, so the old track is
// heard fading out. Gift and chest music share one type: while either is current, a request for
// the other is ignored.
void SoundManage::Play_GiftMusic() {
  if (!_musicBool || musicType == kGiftOrChestMusic) return;
  musicType = kGiftOrChestMusic;
  OnChangeMusic(kMusicFadeSeconds, giftMusic);
}

void SoundManage::Play_ChestMusic() {
  if (!_musicBool || musicType == kGiftOrChestMusic) return;
  musicType = kGiftOrChestMusic;
  OnChangeMusic(kMusicFadeSeconds, chestMusic);
}

void SoundManage::Play_SpinMusic() {
  if (!_musicBool || musicType == kSpinMusic) return;
  musicType = kSpinMusic;
  OnChangeMusic(kMusicFadeSeconds, spinMusic);
}

void SoundManage::Play_ShopMusic() {
  if (!_musicBool || musicType == kShopMusic) return;
  musicType = kShopMusic;
  OnChangeMusic(kMusicFadeSeconds, shopMusic);
}

// Has no music type of its own, so there is no repeat check: calling it again starts the change
// over, and `musicType` keeps its earlier value.
void SoundManage::Play_LoseGameMusic() {
  if (!_musicBool) return;
  OnChangeMusic(kMusicFadeSeconds, levelFailMusicClip);
}

void SoundManage::StopMusic() {
  // Clearing the type lets the next request through, even for the track that was just playing.
  musicType = kNoMusic;
  // A change still fading would start its track again.
  StopAllSequences();
  music_audioSource->Stop();
}

// One change runs at a time: the earlier sequence is stopped before the new one starts, so two
// fades cannot fight over the music player. A running ChangeVolume is a sequence of this component
// as well and ends with it.
void SoundManage::OnChangeMusic(float time, const AudioClip* clip) {
  StopAllSequences();
  StartSequence(ChangeMusicIE(time, clip));
}

// Fades out over the first half of `time`, changes the clip, then fades in. `t` is not reset
// between the loops, so the fade-in weight starts near one half. With time 0.5, frames of 0.125 s
// and a volume of 0.2, the steps are 0.1, 0, then 0.15 and 0.2. Each weight applies to the volume
// reached so far, not to the starting one, so the curve is steeper than a straight line. A time of
// 0 skips both loops, and with them the divisions, and changes the clip at the current volume.
Sequence SoundManage::ChangeMusicIE(float time, const AudioClip* clip) {
  AudioPlayer& music = *music_audioSource;
  float volume = music.volume();
  float t = 0.0f;
  const float half = time / 2.0f;
  while (t < half) {
    t += FrameSeconds();
    volume = StepToward(volume, 0.0f, std::min(1.0f, t / half));
    music.SetVolume(volume);
    co_await NextFrame();
  }
  // Reached once the fade-out has had a step of weight 1, which lands on 0 exactly, so the change
  // of clip makes no audible cut.
  music.Stop();
  music.SetClip(clip);
  music.Play();
  while (t < time) {
    t += FrameSeconds();
    volume = StepToward(volume, maxMusicVolume, std::min(1.0f, t / time));
    music.SetVolume(volume);
    co_await NextFrame();
  }
}

void SoundManage::ChangeVolume(int source, float percent, float timeChange) {
  // One volume change runs at a time across all three players: starting one for the effects ends
  // one still moving the music, which stays at the volume it had reached.
  if (changeIE) StopSequence(changeIE);
  // Cleared because an unknown source returns below without starting a sequence, which would leave
  // the id of the stopped one here.
  changeIE = {};
  AudioPlayer* player = nullptr;
  float target = 0.0f;
  // `percent` is a fraction: 0.5 gives the music a target of 0.1 and the effects or the engine
  // 0.35 with the default maximums.
  switch (source) {
    case 0: player = music_audioSource.get(), target = maxMusicVolume * percent; break;
    case 1: player = sound_audioSource.get(), target = maxSoundVolume * percent; break;
    case 3: player = engine_audioSource.get(), target = maxSoundVolume * percent; break;
    default: return;
  }
  changeIE = StartSequence(ChangeVolumeIE(*player, target, timeChange));
}

Sequence SoundManage::ChangeVolumeIE(AudioPlayer& player, float target, float timeChange) {
  float timer = 0.0f;
  while (timer < timeChange) {
    timer += FrameSeconds();
    // Steps from the player's present volume, read anew each frame, so a volume set elsewhere
    // meanwhile is carried on from.
    player.SetVolume(StepToward(player.volume(), target, std::min(1.0f, timer / timeChange)));
    co_await NextFrame();
  }
  // Covers a `timeChange` of 0 or less, where the loop does not run and the target applies at
  // once.
  player.SetVolume(target);
}

// ---- Focus and frames ----

void SoundManage::CheckFocus(bool isFocus) {
  // Losing focus pauses the music, which keeps its clip, and stops the engine loop. On return the
  // music resumes only if its switch is on, and the engine only if `isRocketRun` is still set.
  if (!isFocus) {
    music_audioSource->Pause();
    CheckPauseGame();
    return;
  }
  if (_musicBool) music_audioSource->UnPause();
  CheckContinueGame();
}

void SoundManage::Start() {
  // The first manager keeps `Instance`, while the GameLinks entry goes to the latest one started.
  if (!Instance) Instance = this;
  GameLinks::Get().sound = this;
  // Must come before Play_HomeMusic, which reads the music switch: a player who turned music off
  // would otherwise hear it at every start.
  FetchData();
  sound_audioSource->SetVolume(maxSoundVolume);
  musicType = kNoMusic;
  Play_HomeMusic();
}

void SoundManage::Update() {
  const float dt = FrameSeconds();
  if (delayCoinPickUpTimer > 0.0f) delayCoinPickUpTimer -= dt;
  if (laughtimer > 0.0f) laughtimer -= dt;
  // The outer check fails once the countdown has passed zero, so each Play_RocketStart leads to
  // one Play_RocketRun call at most.
  if (rocketRunDelay_ > 0.0f) {
    rocketRunDelay_ -= dt;
    if (rocketRunDelay_ <= 0.0f) Play_RocketRun();
  }
}

void SoundManage::LateUpdate() {
  // While `bFireWork` is set the sound repeats about every 3 s, the first time at once if no
  // countdown is left. Clearing the flag does not reset the timer, so a quick restart waits out
  // the remainder.
  if (timerFirework > 0.0f) {
    timerFirework -= FrameSeconds();
  } else if (bFireWork) {
    timerFirework = timeLifeFirework;
    Play_Firework();
  }
}

void SoundManage::OnDestroy() {
  // Both links are cleared only if they still point here, so destroying one manager does not
  // disconnect another.
  if (Instance == this) Instance = nullptr;
  if (GameLinks::Get().sound == this) GameLinks::Get().sound = nullptr;
}
