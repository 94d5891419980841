/*
 * Drives the sound code through devices that record calls instead of sounding them, so a test can
 * read back clips, volumes and play states after running frames of a test world. Most manager
 * tests store their switches first if they need any, then start the manager, whose start reads
 * them, and let time pass, because fades and delays advance only with frames. A second fixture
 * flies a rocket to test the engine loop. The remaining tests check the voices, the audio devices,
 * the synthesizer's waves, envelopes and filters, and the bank that turns recipes into clips, on
 * the calling thread or on a worker.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingAudio.h"
#include "RocketFixture.h"
#include "TestWorld.h"
#include "audio/MusicButton.h"
#include "audio/SoundBank.h"
#include "audio/SoundButton.h"
#include "audio/SoundManage.h"
#include "audio/SoundSynth.h"
#include "audio/Sound_Character.h"
#include "economy/SkinAndGunManage.h"
#include "economy/SkinCatalogue.h"
#include "audio/VibrateButton.h"
#include "platform/Haptics.h"
#include "platform/Prefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace {

// Counts pulses instead of moving a motor, so a test can tell a suppressed vibration from one that
// was passed on.
class CountingHaptics final : public Haptics {
 public:
  int pulses = 0;
  void Vibrate() override { ++pulses; }
};

// Holds one world, bank and recording device per test. The manager pointer stays null until
// StartManager runs or a test sets it, and the accessors below dereference it unchecked, so they
// may be used only after that.
class SoundManageTest : public ::testing::Test {
 public:
  // GoogleTest builds fixtures without arguments, so the default argument supplies the recipes for
  // the TEST_F cases.
  explicit SoundManageTest(std::vector<SoundBank::Recipe> recipes = TinyRecipes()) : bank(std::move(recipes)) {}

  // Creates the manager and runs its first frame (its start).
  void StartManager() {
    // The component lives in the scene; the fixture keeps only a plain pointer to it, which is of
    // no use once the object has been destroyed.
    manager = &world.engine->scene().CreateObject("SoundManage").AddComponent<SoundManage>(bank, device, &haptics);
    world.Frame();
  }

  RecordingPlayer& effects() { return Recorded(manager->sound_audioSource); }
  RecordingPlayer& music() { return Recorded(manager->music_audioSource); }
  RecordingPlayer& engine() { return Recorded(manager->engine_audioSource); }
  // Gives "none" while no clip was ever set. A stopped player keeps its clip, so the name alone
  // doesn't prove that anything sounds; tests check isPlaying as well.
  const std::string MusicName() const { return manager->music_audioSource->clip() ? manager->music_audioSource->clip()->name() : "none"; }

  TestWorld world;
  SoundBank bank;
  RecordingDevice device;
  CountingHaptics haptics;
  SoundManage* manager = nullptr;
};

TEST_F(SoundManageTest, AFreshInstallHasEverySwitchOnAndStartsTheHomeMusic) {
  StartManager();
  EXPECT_TRUE(manager->IsSoundOn());
  EXPECT_TRUE(manager->IsMusicOn());
  EXPECT_TRUE(manager->IsVibrateOn());
  EXPECT_EQ(manager, SoundManage::Instance);
  EXPECT_EQ(manager, GameLinks::Get().sound);
  EXPECT_EQ(manager->musicType, SoundManage::kHomeMusic);
  EXPECT_FLOAT_EQ(effects().volume(), 0.7f);
  // A track change takes half a second and swaps the clip halfway, so 0.6 s is enough for the new
  // track to be set and to reach its full volume. The other tests use the same wait.
  world.Run(0.6);
  EXPECT_EQ(MusicName(), "bgHomes");
  EXPECT_TRUE(music().isPlaying());
  EXPECT_TRUE(music().loop());
  EXPECT_FLOAT_EQ(music().volume(), manager->maxMusicVolume);
}

// 0 and 2 both read as off, and only 1 reads as on. The values are stored before StartManager
// because the manager takes them over in its start. With music off the start requests no track, so
// the type stays at none and nothing is played.
TEST_F(SoundManageTest, OnlyAStoredOneTurnsASwitchOn) {
  Prefs::SetInt("Sound", 0);
  Prefs::SetInt("Music", 2);
  Prefs::SetInt("Vibrate", 1);
  StartManager();
  world.Run(0.6);
  EXPECT_FALSE(manager->IsSoundOn());
  EXPECT_FALSE(manager->IsMusicOn());
  EXPECT_TRUE(manager->IsVibrateOn());
  EXPECT_EQ(manager->musicType, SoundManage::kNoMusic);
  EXPECT_EQ(music().Count("play"), 0);
}

TEST_F(SoundManageTest, MusicOffStopsTheTrackAndOnStartsHomeMusicEvenInALevel) {
  StartManager();
  manager->Play_GameMusic();
  world.Run(0.6);
  ASSERT_EQ(MusicName(), "bgGames");

  // Switching off acts at once, without a fade: the track stops, the type falls back to none and 0
  // is stored.
  manager->SetMusicActive(false);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(manager->musicType, SoundManage::kNoMusic);
  EXPECT_EQ(Prefs::GetInt("Music"), 0);
  // Runs longer than a whole fade, to show that nothing left pending starts the track again.
  world.Run(0.6);
  EXPECT_FALSE(music().isPlaying());

  // Switching on doesn't bring back the track that was interrupted: bgGames played before, yet
  // home music is what starts.
  manager->SetMusicActive(true);
  world.Run(0.6);
  EXPECT_EQ(Prefs::GetInt("Music"), 1);
  EXPECT_EQ(manager->musicType, SoundManage::kHomeMusic);
  EXPECT_EQ(MusicName(), "bgHomes");
  EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundManageTest, SwitchingMusicOffDuringAFadeKeepsItSilent) {
  StartManager();
  world.Run(0.6);
  manager->Play_GameMusic();
  // 0.1 s lies in the fade-out, before the clip swap at 0.25 s. If the fade survived the switch,
  // it would go on to set and play bgGames; the name staying at bgHomes shows that it was
  // cancelled.
  world.Run(0.1);
  manager->SetMusicActive(false);
  world.Run(0.6);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(MusicName(), "bgHomes");
}

TEST_F(SoundManageTest, AMusicRequestForThePlayingTypeChangesNothing) {
  StartManager();
  world.Run(0.6);
  // Counting from a baseline makes the checks below depend only on the requests made from here on.
  const int changes = music().Count("clip bgGames");
  manager->Play_GameMusic();
  world.Run(0.6);
  manager->Play_GameMusic();
  world.Run(0.6);
  EXPECT_EQ(music().Count("clip bgGames"), changes + 1);

  // Stopping resets the type, and the type is what a request is compared with. The same track can
  // therefore be asked for again, which gives the second clip change.
  manager->StopMusic();
  EXPECT_EQ(manager->musicType, SoundManage::kNoMusic);
  manager->Play_GameMusic();
  world.Run(0.6);
  EXPECT_EQ(music().Count("clip bgGames"), changes + 2);
}

// Requests are compared by type and not by clip. Gift and chest music have the same type, so the
// chest request counts as already playing and its clip never reaches the player.
TEST_F(SoundManageTest, GiftAndChestMusicShareATypeSoTheSecondIsIgnored) {
  StartManager();
  manager->Play_GiftMusic();
  world.Run(0.6);
  manager->Play_ChestMusic();
  world.Run(0.6);
  EXPECT_EQ(MusicName(), "giftMusic");
  EXPECT_EQ(music().Count("clip chestMusic"), 0);
  EXPECT_EQ(manager->musicType, SoundManage::kGiftOrChestMusic);
}

// This request skips the type comparison, so two calls set the clip twice. It also leaves the type
// alone: the manager still reports home music while the lose track plays.
TEST_F(SoundManageTest, TheLoseMusicPlaysWhateverTheTypeAndKeepsIt) {
  StartManager();
  world.Run(0.6);
  manager->Play_LoseGameMusic();
  world.Run(0.6);
  EXPECT_EQ(MusicName(), "levelFailMusicClip");
  EXPECT_EQ(manager->musicType, SoundManage::kHomeMusic);
  manager->Play_LoseGameMusic();
  world.Run(0.6);
  EXPECT_EQ(music().Count("clip levelFailMusicClip"), 2);
}

TEST_F(SoundManageTest, AMusicChangeFadesToSilenceAtHalfTimeAndEndsExactlyAtTheMaximum) {
  StartManager();
  world.Run(0.6);
  ASSERT_FLOAT_EQ(music().volume(), manager->maxMusicVolume);
  // Emptying both records makes index 0 the first step of this change, without the steps of the
  // home music's fade before it.
  music().volumes.clear();
  music().calls.clear();
  const double start = Time::time();

  manager->Play_GameMusic();
  // Stopped first, then the (silent) fade-out, then the new track.
  ASSERT_EQ(music().calls.front(), "stop");
  // A reference to the live record, which grows as frames run; the indexes taken below stay valid
  // because nothing clears it again.
  const auto& steps = music().volumes;
  size_t fadeInFrom = 0;
  while (music().Count("clip bgGames") == 0) {
    // Taken before the frame, so after the loop it is the index of the first fade-in step. One
    // step is made at the call and 14 more in the next 14 frames, which gives 15; the fifteenth
    // frame, at 0.25 s, swaps the clip and adds step number 15.
    fadeInFrom = steps.size();
    world.Frame();
  }
  // The track changes in the frame in which t passes half the fade time (one step per frame,
  // the first one made at once), after the fade-out reached silence.
  EXPECT_NEAR(Time::time() - start, 0.25, 1e-6);
  ASSERT_GT(fadeInFrom, 2u);
  // Exact comparison on purpose: the swap must happen in full silence, as a small remainder would
  // be heard as a cut.
  EXPECT_EQ(steps[fadeInFrom - 1].volume, 0.0f);
  for (size_t i = 1; i < fadeInFrom; ++i) EXPECT_LT(steps[i].volume, steps[i - 1].volume) << "fade-out step " << i;

  world.Run(0.4);
  // The first step of the fade-in already weighs more than half (t continues from the fade-out).
  EXPECT_GT(steps[fadeInFrom].volume, 0.5f * manager->maxMusicVolume);
  for (size_t i = fadeInFrom + 1; i < steps.size(); ++i) EXPECT_GE(steps[i].volume, steps[i - 1].volume) << "fade-in step " << i;
  // The last step has to land on the maximum itself and not merely near it, hence EXPECT_EQ on
  // floats.
  EXPECT_EQ(steps.back().volume, manager->maxMusicVolume);
  // Half a second of frames: 15 steps down, 15 up.
  EXPECT_EQ(fadeInFrom, 15u);
  EXPECT_EQ(steps.size(), 30u);
}

TEST_F(SoundManageTest, ANewChangeCancelsTheRunningOneWhereItStands) {
  StartManager();
  world.Run(0.6);
  manager->Play_GiftMusic();
  // Stops in the middle of the fade-out, before the swap at 0.25 s, so the gift track has not been
  // set yet and the volume lies between zero and the maximum.
  world.Run(0.1);
  const float reached = music().volume();
  ASSERT_GT(reached, 0.0f);
  ASSERT_LT(reached, manager->maxMusicVolume);
  // The index that the first step of the next change will get in the record.
  const size_t before = music().volumes.size();

  manager->Play_ShopMusic();
  world.Run(0.6);
  // The new fade-out goes on from the volume reached. If it began again at the maximum, this first
  // step would be louder than the reached volume and would be heard as a jump.
  EXPECT_LT(music().volumes[before].volume, reached);
  EXPECT_EQ(music().Count("clip giftMusic"), 0);
  EXPECT_EQ(MusicName(), "shopMusic");
  EXPECT_EQ(music().volume(), manager->maxMusicVolume);
}

// The target is a share of the player's own maximum: 0.2 * 0.5 = 0.1 for music, and 0.7 * 0.5 =
// 0.35 for the effects and engine players.
TEST_F(SoundManageTest, ChangeVolumeMovesTheChosenPlayerToItsShareOfTheMaximum) {
  StartManager();
  world.Run(0.6);
  struct Case {
    int source;
    RecordingPlayer* player;
    float target;
  };
  for (const Case& c : {Case{0, &music(), 0.2f * 0.5f}, Case{1, &effects(), 0.7f * 0.5f}, Case{3, &engine(), 0.7f * 0.5f}}) {
    // Starting from silence means a volume between zero and the target after 0.35 s can only come
    // from a gradual change. After 0.75 s the target must be met exactly.
    c.player->SetVolume(0.0f);
    manager->ChangeVolume(c.source, 0.5f, 0.7f);
    world.Run(0.35);
    EXPECT_GT(c.player->volume(), 0.0f) << "source " << c.source;
    EXPECT_LT(c.player->volume(), c.target) << "source " << c.source;
    world.Run(0.4);
    EXPECT_EQ(c.player->volume(), c.target) << "source " << c.source;
  }
  // Source 2 belongs to none of the three players. The sum of their recorded steps must stay the
  // same, so the call may not touch any of them.
  const size_t steps = music().volumes.size() + effects().volumes.size() + engine().volumes.size();
  manager->ChangeVolume(2, 1.0f, 0.7f);
  world.Run(0.8);
  EXPECT_EQ(music().volumes.size() + effects().volumes.size() + engine().volumes.size(), steps);
}

TEST_F(SoundManageTest, AnEmptyHomeListSetsTheTypeAndLeavesTheTrackPlaying) {
  SoundBank noHomes(TinyRecipes([](const std::string& name) { return name != "bgHomes"; }));
  // Built here and not by StartManager because it needs the bank without home tracks. It also gets
  // no haptics argument.
  manager = &world.engine->scene().CreateObject("SoundManage").AddComponent<SoundManage>(noHomes, device);
  world.Frame();
  EXPECT_EQ(manager->musicType, SoundManage::kHomeMusic);
  EXPECT_EQ(music().Count("play"), 0);

  manager->Play_GameMusic();
  world.Run(0.6);
  // Comparing the number of calls of any kind shows that the request doesn't even stop the running
  // track: with no home clip to change to, only the type moves on.
  const size_t calls = music().calls.size();
  manager->Play_HomeMusic();
  world.Run(0.6);
  EXPECT_EQ(manager->musicType, SoundManage::kHomeMusic);
  EXPECT_EQ(music().calls.size(), calls);
  EXPECT_EQ(MusicName(), "bgGames");
  EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundManageTest, EachEffectPlaysItsOwnClipOnlyWhileSoundIsOn) {
  using Operation = void (SoundManage::*)();
  // Pairs each operation with the one clip it must play. Opening and closing clicks share
  // "buttonclickClose", so these two rows are meant to be equal.
  const std::vector<std::pair<Operation, const char*>> effectsTable{
      {&SoundManage::Play_ButtonClick, "buttonclick"}, {&SoundManage::Play_CoinGain, "coinGainClip"},
      {&SoundManage::Play_CoinPickUp, "coinPickUpClip"}, {&SoundManage::Play_UnlockSkin, "unlockSkinClip"},
      {&SoundManage::Play_UnlockGun, "unlockGunClip"}, {&SoundManage::Play_Select, "selectClip"},
      {&SoundManage::Play_LevelComplete, "levelCompleteClip"}, {&SoundManage::Play_HappySound, "happyClip"},
      {&SoundManage::Play_LevelFail, "levelFailClip"}, {&SoundManage::Play_RocketStart, "rocketStart"},
      {&SoundManage::Play_Explore, "exploreClip"}, {&SoundManage::Play_ExploreBomb, "exploreBombClip"},
      {&SoundManage::Play_ImpactRock, "impactRockClip"}, {&SoundManage::Play_HurtEnemy, "hurtEnemy"},
      {&SoundManage::Play_Laugh, "laughClip"}, {&SoundManage::Play_Laugh_Enemy, "laughClipEnemy"},
      {&SoundManage::PLay_ReloadGun, "gunReloadClip"}, {&SoundManage::Play_IceBroken, "iceBrokenClips"},
      {&SoundManage::Play_LaserHit, "laserHitClip"}, {&SoundManage::Play_Switch, "switchClip"},
      {&SoundManage::Play_CollectKey, "collectClip"}, {&SoundManage::PlayMedicineEat, "medicineEatClip"},
      {&SoundManage::Play_GiftPanel, "giftPanelClip"}, {&SoundManage::Play_GiftPopup, "giftPopUpClip"},
      {&SoundManage::Play_CollectDrill, "collectDrillClip"}, {&SoundManage::Play_Firework, "fireworkClip"},
      {&SoundManage::Play_ChestOpen, "chestOpen"}, {&SoundManage::Play_Wrong, "wrongClip"},
      {&SoundManage::Play_Pointer, "pointerClip"}, {&SoundManage::Play_Jackpot, "jackpotClip"},
      {&SoundManage::Play_JackpotWin, "jackpotWinClip"}, {&SoundManage::Play_RateClick, "rateClickClip"},
      {&SoundManage::PLay_GroundHit, "groundHitClip"}, {&SoundManage::Play_Cheer, "cheerClips"},
      {&SoundManage::Play_RotationSound, "rotationClip"}, {&SoundManage::PlayBoop, "boopClip"},
      {&SoundManage::Play_GainHint, "getHintClip"}, {&SoundManage::Play_DoorOpen, "doorOpenClip"},
      {&SoundManage::Play_DoorEndOpen, "doorEndOpenClip"}, {&SoundManage::Play_ClickOpen, "buttonclickClose"},
      {&SoundManage::Play_ClickClose, "buttonclickClose"}, {&SoundManage::Play_Upgrade, "upgradeClip"},
      {&SoundManage::Play_PlayButtonClick, "playClick"}, {&SoundManage::Play_HurtPlayer, "hurtPlayer"},
      {&SoundManage::Play_Jump, "jumpClip"}};
  StartManager();
  manager->SetSoundActive(false);
  EXPECT_EQ(Prefs::GetInt("Sound"), 0);
  for (const auto& [operation, name] : effectsTable) (manager->*operation)();
  // These two take arguments and so don't fit the table, but they must obey the switch as well.
  manager->Play_Star(0);
  manager->PlaySound(bank.Clip("boopClip"));
  EXPECT_TRUE(effects().oneShots.empty());

  manager->SetSoundActive(true);
  // No frame has run since the silent pass, so time stands still between the two. Coin pick-ups
  // and enemy laughs, which are spaced in time, must still play here: a call made while sound is
  // off may not start their waiting time.
  for (const auto& [operation, name] : effectsTable) {
    // Cleared each time so that the comparison below also catches an operation that plays a second
    // clip.
    effects().oneShots.clear();
    (manager->*operation)();
    EXPECT_EQ(effects().OneShotNames(), std::vector<std::string>{name});
  }
}

TEST_F(SoundManageTest, StarIndexesAreClampedToTheStarClips) {
  StartManager();
  const auto stars = bank.Clips("stars");
  ASSERT_EQ(stars.size(), 3u);
  // With three clips the valid indexes are 0 to 2: 7 and 3 fall back to 2, -1 rises to 0, and 1
  // stays as it is.
  for (auto [index, expected] : {std::pair{7, 2}, {-1, 0}, {1, 1}, {3, 2}}) {
    effects().oneShots.clear();
    manager->Play_Star(index);
    ASSERT_EQ(effects().oneShots.size(), 1u);
    EXPECT_EQ(effects().oneShots[0], stars[static_cast<size_t>(expected)]) << "index " << index;
  }
}

// The second request comes after 0.01 s and is dropped, not queued. The third comes 0.021 s after
// the first and plays, so the delay lies between these two values.
TEST_F(SoundManageTest, CoinPickUpsAreSpacedByTheDelay) {
  StartManager();
  manager->Play_CoinPickUp();
  world.Frame(0.01);
  manager->Play_CoinPickUp();
  EXPECT_EQ(effects().oneShots.size(), 1u);
  world.Frame(0.011);
  manager->Play_CoinPickUp();
  EXPECT_EQ(effects().oneShots.size(), 2u);
}

TEST_F(SoundManageTest, AnEnemyLaughWaitsForTheLastOneToEnd) {
  StartManager();
  const float length = manager->laughClipEnemy->length();
  manager->Play_Laugh_Enemy();
  world.Frame(length * 0.6);
  manager->Play_Laugh_Enemy();
  EXPECT_EQ(effects().oneShots.size(), 1u);
  // Now 1.1 lengths after the first laugh but only half a length after the refused one. It plays,
  // so the wait counts from the last laugh that was heard, and a refused request doesn't extend
  // it.
  world.Frame(length * 0.5);
  manager->Play_Laugh_Enemy();
  EXPECT_EQ(effects().oneShots.size(), 2u);
}

TEST_F(SoundManageTest, FireworksRepeatEveryThreeSecondsUntilStopped) {
  StartManager();
  manager->StartFirework();
  world.Frame();
  EXPECT_EQ(effects().oneShots.size(), 1u);
  // Still just short of three seconds after the first one; the 0.2 s that follow cross that mark.
  world.Run(2.9);
  EXPECT_EQ(effects().oneShots.size(), 1u);
  world.Run(0.2);
  EXPECT_EQ(effects().oneShots.size(), 2u);
  manager->StopFireWork();
  // More than two periods, so a repeat that was still scheduled would show up.
  world.Run(6.5);
  EXPECT_EQ(effects().oneShots.size(), 2u);
  EXPECT_EQ(effects().OneShotNames().back(), "fireworkClip");
}

TEST_F(SoundManageTest, FocusPausesAndResumesTheMusicUnlessMusicIsOff) {
  StartManager();
  world.Run(0.6);
  manager->CheckFocus(false);
  EXPECT_FALSE(music().isPlaying());
  manager->CheckFocus(true);
  EXPECT_TRUE(music().isPlaying());

  // Regaining focus must not bring back music that the player switched off. The count stays at 1,
  // from the first half of the test.
  manager->SetMusicActive(false);
  manager->CheckFocus(false);
  manager->CheckFocus(true);
  EXPECT_EQ(music().Count("unpause"), 1);
}

TEST_F(SoundManageTest, VibratesOnlyWhileTheSwitchIsOn) {
  StartManager();
  manager->DoVibrate();
  manager->SetVibrateActive(false);
  manager->DoVibrate();
  EXPECT_EQ(haptics.pulses, 1);
  EXPECT_EQ(Prefs::GetInt("Vibrate"), 0);
}

TEST_F(SoundManageTest, TheLinkIsReleasedWhenTheManagerGoes) {
  StartManager();
  world.engine->scene().Destroy(manager->gameObject());
  // The frame lets the destruction take effect. After it only the static links are read, since the
  // manager pointer no longer refers to a live component.
  world.Frame();
  EXPECT_EQ(SoundManage::Instance, nullptr);
  EXPECT_EQ(GameLinks::Get().sound, nullptr);
}

TEST_F(SoundManageTest, ASwitchButtonFlipsItsSwitchStatusAndIcon) {
  StartManager();
  Scene& scene = world.engine->scene();
  GameObject& buttonObject = scene.CreateObject("MusicButton");
  auto& button = buttonObject.AddComponent<MusicButton>();
  button.activeStatusObject = &scene.CreateObject("On", &buttonObject);
  button.deactiveStatusObject = &scene.CreateObject("Off", &buttonObject);
  GameObject& icon = scene.CreateObject("Icon", &buttonObject);
  // The rectangle is needed because a click also gives the icon the size of the sprite it shows,
  // checked below with the off sprite's 80 by 70.
  auto& iconRect = icon.AddComponent<UIRect>();
  button.iconImage = &icon.AddComponent<Image>();
  const Sprite on{"music on", {120.0f, 90.0f}, {}};
  const Sprite off{"music off", {80.0f, 70.0f}, {}};
  button.Sprite_On = &on;
  button.Sprite_Off = &off;

  // The switch starts on because nothing is stored, so the first click turns it off and the second
  // turns it on again.
  button.OnClick();
  EXPECT_FALSE(manager->IsMusicOn());
  EXPECT_FALSE(button.activeStatusObject->activeSelf());
  EXPECT_TRUE(button.deactiveStatusObject->activeSelf());
  EXPECT_EQ(button.iconImage->sprite, &off);
  EXPECT_EQ(iconRect.size, off.size);

  button.OnClick();
  EXPECT_TRUE(manager->IsMusicOn());
  EXPECT_TRUE(button.activeStatusObject->activeSelf());
  EXPECT_FALSE(button.deactiveStatusObject->activeSelf());
  EXPECT_EQ(button.iconImage->sprite, &on);

  // FetchData shows the switch as it is, icon untouched.
  manager->SetMusicActive(false);
  button.FetchData();
  EXPECT_FALSE(button.activeStatusObject->activeSelf());
  EXPECT_EQ(button.iconImage->sprite, &on);
}

// Without status objects a click returns before it flips anything. The missing key proves that the
// switch wasn't written back either, not even with its old value.
TEST_F(SoundManageTest, AButtonWithoutAStatusObjectDoesNothing) {
  StartManager();
  GameObject& object = world.engine->scene().CreateObject("SoundButton");
  auto& sound = object.AddComponent<SoundButton>();
  auto& vibrate = object.AddComponent<VibrateButton>();
  sound.OnClick();
  vibrate.OnClick();
  EXPECT_TRUE(manager->IsSoundOn());
  EXPECT_TRUE(manager->IsVibrateOn());
  EXPECT_FALSE(Prefs::HasKey("Sound"));
}

TEST_F(SoundManageTest, WithoutAManagerTheButtonsShowTheStoredSwitches) {
  Scene& scene = world.engine->scene();
  Prefs::SetInt("Music", 0);
  Prefs::SetInt("Vibrate", 1);
  // Gives the button its two status objects, lets it read its switch and returns whether it shows
  // as on. The objects must be assigned before FetchData, which has nothing to show the state on
  // otherwise.
  const auto shown = [&scene](SwitchButton& button) {
    button.activeStatusObject = &scene.CreateObject("On", &button.gameObject());
    button.deactiveStatusObject = &scene.CreateObject("Off", &button.gameObject());
    button.FetchData();
    return button.activeStatusObject->activeSelf();
  };
  EXPECT_TRUE(shown(scene.CreateObject("SoundButton").AddComponent<SoundButton>())) << "not stored: on";
  EXPECT_FALSE(shown(scene.CreateObject("MusicButton").AddComponent<MusicButton>()));
  EXPECT_TRUE(shown(scene.CreateObject("VibrateButton").AddComponent<VibrateButton>()));
}

// Always draws the highest number allowed.
class HighRandom final : public Random {
 public:
  // Ignores the lower bound. This makes the drawn set predictable: the voice tests below can name
  // the clip lists ending in 1.
  int Between(int /*low*/, int high) override { return high; }
  float Value() override { return 0.99f; }
};

TEST(SoundCharacterTest, SpeaksBySkinFromTheDrawnSetOnlyWhileSoundIsOn) {
  TestWorld world(std::make_unique<HighRandom>());
  SoundBank bank(TinyRecipes());
  RecordingDevice device;
  Scene& scene = world.engine->scene();
  auto& manager = scene.CreateObject("SoundManage").AddComponent<SoundManage>(bank, device);
  auto& voice = scene.CreateObject("Sound_Character").AddComponent<Sound_Character>(bank, device);
  // A second voice in the same scene. The first frame keeps the earlier one as Instance and
  // removes this object, so the reference must not be used afterwards; the cast to void only marks
  // it as unused.
  auto& copy = scene.CreateObject("Sound_Character copy").AddComponent<Sound_Character>(bank, device);
  world.Frame();
  ASSERT_EQ(Sound_Character::Instance, &voice);
  EXPECT_EQ(scene.Find("Sound_Character copy"), nullptr);
  static_cast<void>(copy);

  RecordingPlayer& player = Recorded(voice.audioSource);
  const auto appear1 = bank.Clips("appearClips1");
  ASSERT_EQ(appear1.size(), 3u);
  // There are three clips, one per skin, so index 4 becomes 4 - 3 = 1.
  voice.Play_Appear(4);  // past the last skin: wraps to the second
  // This world has no skin catalogue, so the skin in use counts as 0.
  manager.Play_Dead();   // through the manager, the skin in use (0)
  ASSERT_EQ(player.oneShots.size(), 2u);
  EXPECT_EQ(player.oneShots[0], appear1[1]);
  EXPECT_EQ(player.oneShots[1], bank.Clips("deadClips1")[0]);

  // The voice has no switch of its own and follows the manager's, so the count of two must not
  // grow.
  manager.SetSoundActive(false);
  voice.Play_Win();
  voice.Play_Lose();
  voice.Play_Appear();
  EXPECT_EQ(player.oneShots.size(), 2u);
}

// Lines by the catalogue's skins: the one in use for win, lose and dead, the shop's preview
// for the appearance.
TEST(SoundCharacterTest, SpeaksForTheSkinInUseAndAppearsAsThePreviewedSkin) {
  TestWorld world(std::make_unique<HighRandom>());
  SoundBank bank(TinyRecipes());
  RecordingDevice device;
  Scene& scene = world.engine->scene();
  scene.CreateObject("SoundManage").AddComponent<SoundManage>(bank, device);
  auto& voice = scene.CreateObject("Sound_Character").AddComponent<Sound_Character>(bank, device);
  auto& catalogue = scene.CreateObject("SkinAndGunManage").AddComponent<SkinAndGunManage>(SkinCatalogue::LoadShipped());
  world.Frame();
  // Skin 2 is now in use and the preview then moves to skin 1. Choosing different numbers makes a
  // mix-up of the two visible: the win line must be clip 2 and the appearance clip 1.
  catalogue.OnPurchaseSkin(2);
  catalogue.PreviewSkin(1);

  RecordingPlayer& player = Recorded(voice.audioSource);
  voice.Play_Win();
  voice.Play_Appear();
  ASSERT_EQ(player.oneShots.size(), 2u);
  EXPECT_EQ(player.oneShots[0], bank.Clips("winClips1")[2]);
  EXPECT_EQ(player.oneShots[1], bank.Clips("appearClips1")[1]);
}

// ---- The engine loop with a real rocket ----

class SoundRocketTest : public RocketFixture {
 public:
  // The base set-up goes first, because the scene and the world used here come from it. The frame
  // at the end runs the manager's start before a test launches anything.
  void SetUp() override {
    RocketFixture::SetUp();
    manager = &scene().CreateObject("SoundManage").AddComponent<SoundManage>(bank, device);
    world->Frame();
  }
  RecordingPlayer& engine() { return Recorded(manager->engine_audioSource); }
  void Fire() {
    input->Press(90);
    // An ASSERT in a helper leaves only the helper and not the test that called it, so callers go
    // on even if the rocket never moved.
    ASSERT_TRUE(RunUntil([this] { return rocket->IsMoving(); }, 1.0));
  }

  SoundBank bank{TinyRecipes()};
  RecordingDevice device;
  SoundManage* manager = nullptr;
};

TEST_F(SoundRocketTest, TheEngineLoopStartsAQuarterSecondAfterLaunchAndFollowsFocus) {
  manager->Play_RocketRun();  // in the launcher: nothing
  EXPECT_FALSE(manager->isRocketRun);

  Fire();
  EXPECT_EQ(Recorded(manager->sound_audioSource).OneShotNames(), std::vector<std::string>{"rocketStart"});
  // The launch sound comes at once, but the loop waits for 0.25 s: at 0.2 s it is still silent and
  // at 0.3 s it runs.
  world->Run(0.2);
  EXPECT_FALSE(engine().isPlaying());
  world->Run(0.1);
  ASSERT_TRUE(rocket->IsMoving());
  EXPECT_TRUE(manager->isRocketRun);
  EXPECT_TRUE(engine().isPlaying());
  EXPECT_EQ(engine().clip()->name(), "rocketRun");

  manager->CheckFocus(false);
  EXPECT_FALSE(engine().isPlaying());
  manager->CheckFocus(true);
  EXPECT_TRUE(engine().isPlaying());

  // The drill takes over the same player as the rocket's loop, so stopping the drill silences the
  // engine altogether and clears isRocketRun too.
  manager->Play_Drill();
  EXPECT_EQ(engine().clip()->name(), "drillRun");
  manager->StopDrill();
  EXPECT_FALSE(manager->isRocketRun);
  EXPECT_FALSE(engine().isPlaying());
}

TEST_F(SoundRocketTest, WithSoundOffTheEngineLoopNeverSounds) {
  manager->SetSoundActive(false);
  Fire();
  world->Run(0.3);
  manager->Play_Drill();
  manager->CheckFocus(false);
  manager->CheckFocus(true);
  // Stricter than not playing: no clip may be set and no pause or resume sent, even when focus is
  // lost and comes back.
  EXPECT_TRUE(engine().calls.empty());
}

TEST_F(SoundRocketTest, TheLoopDoesNotStartWhenTheFlightEndedWithinTheDelay) {
  Fire();
  // Puts the rocket back before the quarter second is over. The delayed start has to look at the
  // rocket again when its time comes, or the engine would sound for a rocket at rest.
  rocket->SetupPosition();
  world->Run(0.3);
  EXPECT_FALSE(manager->isRocketRun);
  EXPECT_EQ(engine().Count("play"), 0);
}

// ---- Devices and synthesis ----

TEST(AudioDeviceTest, TheNullDeviceRemembersWhatItIsToldAndPlaysNothing) {
  auto device = AudioDevice::Null();
  EXPECT_EQ(device->kind(), "null");
  auto player = device->CreatePlayer();
  player->Play();
  EXPECT_FALSE(player->isPlaying()) << "no clip";
  const AudioClip clip("tone", std::vector<float>(441, 0.5f));
  player->PlayOneShot(clip);
  player->SetClip(&clip);
  player->Play();
  player->Pause();
  EXPECT_FALSE(player->isPlaying());
  player->UnPause();
  EXPECT_TRUE(player->isPlaying());
  // Volumes are limited to 1, so 1.5 is stored as 1.
  player->SetVolume(1.5f);
  EXPECT_EQ(player->volume(), 1.0f);
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  // 441 samples at 44100 a second last 0.01 s.
  EXPECT_FLOAT_EQ(clip.length(), 0.01f);
}

// Zero crossings per second of a sound: twice its pitch.
float Crossings(const std::vector<float>& samples) {
  int crossings = 0;
  // Zero counts as positive, so a sample of exactly 0 between two positive ones adds no crossing.
  for (size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
  // Dividing the count by the duration gives a rate: 440 Hz for half a second crosses zero about
  // 440 times, which yields 880.
  return static_cast<float>(crossings) * SoundSynth::kSampleRate / static_cast<float>(samples.size());
}

TEST(SoundSynthTest, EveryWaveSoundsAtItsPitchAndASweepEndsAtItsTarget) {
  for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    SoundSynth synth(0.5f, 1);
    // This envelope has no rise, decay or release and holds at full level, so the wave sounds
    // through the whole buffer and the count isn't cut short at the ends.
    synth.Add({.wave = wave, .hz = 440.0f, .hold = 0.5f, .envelope = {0.0f, 0.0f, 1.0f, 0.0f}});
    EXPECT_NEAR(Crossings(synth.FinishLoop(0.8f)), 880.0f, 12.0f) << static_cast<int>(wave);
  }
  SoundSynth sweep(1.0f, 1);
  sweep.Add({.hz = 200.0f, .endHz = 800.0f, .hold = 1.0f, .envelope = {0.0f, 0.0f, 1.0f, 0.0f}});
  const auto swept = sweep.FinishLoop(0.8f);
  // 2205 samples are a twentieth of a second at 44100 a second, so one crossing more or less moves
  // the result by 20. That is why the tolerances are wider than above.
  EXPECT_NEAR(Crossings({swept.begin(), swept.begin() + 2205}), 2.0f * 200.0f, 30.0f);
  EXPECT_NEAR(Crossings({swept.end() - 2205, swept.end()}), 2.0f * 800.0f, 60.0f);
}

TEST(SoundSynthTest, TheEnvelopeRisesHoldsAndReleasesToSilence) {
  // Rise 0.1 s, decay 0.1 s to half level, release 0.2 s, with a hold of 0.3 s. At 0.15 s the
  // decay is half done: 1 - 0.5 * 0.5 = 0.75. The release starts at 0.3 s from 0.5 and reaches
  // zero at 0.5 s.
  const Envelope envelope{0.1f, 0.1f, 0.5f, 0.2f};
  for (auto [t, level] : {std::pair{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.75f}, {0.3f, 0.5f}, {0.5f, 0.0f}, {0.6f, 0.0f}})
    EXPECT_NEAR(envelope.Level(t, 0.3f), level, 1e-4f) << "t " << t;
  EXPECT_GT(envelope.Level(0.35f, 0.3f), 0.0f);
  EXPECT_LT(envelope.Level(0.35f, 0.3f), 0.5f);
}

// Compares the energy of the steps between samples with that of the samples themselves. A slowly
// changing sound gives a value near 0, and one that flips its sign at each sample gives 4. The
// input must not be silent, as the total is the divisor.
float HighFrequencyShare(const std::vector<float>& samples) {
  double total = 0.0;
  double change = 0.0;
  for (size_t i = 1; i < samples.size(); ++i) {
    total += samples[i] * samples[i];
    change += (samples[i] - samples[i - 1]) * (samples[i] - samples[i - 1]);
  }
  return static_cast<float>(change / total);
}

TEST(SoundSynthTest, FiltersShapeNoiseAndTheSameSeedGivesTheSameSound) {
  auto noise = [](float lowPass, float highPass, uint32_t seed) {
    SoundSynth synth(0.2f, seed);
    synth.Add({.wave = Wave::Noise, .hz = 0.0f, .hold = 0.2f, .envelope = {0.0f, 0.0f, 1.0f, 0.0f}, .lowPassHz = lowPass, .highPassHz = highPass});
    return synth.FinishLoop(0.8f);
  };
  // Zero for both filters gives the unfiltered noise that the others are measured against. They
  // share seed 3, so only the filter makes the difference.
  const float plain = HighFrequencyShare(noise(0.0f, 0.0f, 3));
  EXPECT_LT(HighFrequencyShare(noise(500.0f, 0.0f, 3)), plain * 0.2f);
  EXPECT_GT(HighFrequencyShare(noise(0.0f, 8000.0f, 3)), plain);
  EXPECT_EQ(noise(0.0f, 0.0f, 3), noise(0.0f, 0.0f, 3));
  EXPECT_NE(noise(0.0f, 0.0f, 3), noise(0.0f, 0.0f, 4));
}

TEST(AudioClipTest, KeepsSixteenBitSamplesAndTellsOfClippingAndNonNumbers) {
  const AudioClip clean("clean", {0.0f, 0.5f, -0.25f, 1.0f});
  // Samples are scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, -0.25 gives -8191.75
  // and so -8192.
  EXPECT_EQ(clean.pcm(), (std::vector<int16_t>{0, 16384, -8192, 32767}));
  EXPECT_FLOAT_EQ(clean.peak(), 1.0f);
  EXPECT_NEAR(clean.Sample(1), 0.5f, 1.0f / AudioClip::kFullScale);
  EXPECT_FLOAT_EQ(clean.length(), 4.0f / AudioClip::kSampleRate);

  const AudioClip loud("loud", {-1.5f, 0.2f});
  EXPECT_EQ(loud.pcm()[0], -32767) << "clipped to full scale";
  // The peak is taken before clipping. The stored samples can't show that a sound was too loud,
  // but the peak can.
  EXPECT_FLOAT_EQ(loud.peak(), 1.5f);

  // The larger 2.0 comes after the NaN on purpose: a running maximum made with ordinary
  // comparisons could replace the NaN and hide it.
  const AudioClip broken("broken", {0.3f, std::nanf(""), 2.0f});
  EXPECT_EQ(broken.pcm()[1], 0) << "stored as silence";
  EXPECT_FALSE(std::isfinite(broken.peak())) << "a sample that is not a number stays visible after louder ones";
}

TEST(SoundBankTest, EveryClipIsAudibleCleanOfTheStatedLengthAndLoopsWithoutAClick) {
  // Uses the bank's own recipes and not the tiny ones of the other tests, so the real sounds are
  // synthesized and measured here.
  SoundBank bank;
  ASSERT_FALSE(bank.IsComplete());
  for (size_t i = 0; i < bank.StepCount(); ++i) bank.SynthesizeStep(i);
  ASSERT_TRUE(bank.IsComplete());

  for (size_t i = 0; i < bank.StepCount(); ++i) {
    const SoundBank::Recipe& recipe = bank.StepRecipe(i);
    const AudioClip& clip = *bank.StepClip(i);
    SCOPED_TRACE(recipe.name + " #" + std::to_string(i));
    // One sample of difference is allowed for rounding seconds to whole samples. These checks are
    // ASSERTs because the measurements below make sense only for a clip of the right length with
    // finite values.
    ASSERT_NEAR(static_cast<double>(clip.sampleCount()), recipe.seconds * AudioClip::kSampleRate, 1.0);
    ASSERT_TRUE(std::isfinite(clip.peak()));
    ASSERT_LE(clip.peak(), 1.0f) << "clipped";
    std::vector<float> samples(clip.sampleCount());
    for (size_t s = 0; s < samples.size(); ++s) samples[s] = clip.Sample(s);
    double energy = 0.0;
    double roughness = 0.0;
    for (size_t s = 0; s < samples.size(); ++s) {
      energy += samples[s] * samples[s];
      // Sums the size of the steps between neighbours; divided by the sample count it gives the
      // ordinary step that a loop's wrap is compared with.
      if (s > 0) roughness += std::abs(samples[s] - samples[s - 1]);
    }
    EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.03) << "too quiet";
    const float jump = std::abs(samples.front() - samples.back());
    if (recipe.loop) {
      // The wrap from the last sample to the first is no bigger than an ordinary step.
      EXPECT_LE(jump, 4.0 * roughness / static_cast<double>(samples.size()) + 0.01);
    } else {
      EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 0.01f) << "one-shots start and end silent";
      EXPECT_LT(recipe.seconds, 3.0f);
    }
  }
  // The music tracks, of which a name may have several, have to last between 8 and 16 seconds.
  for (const char* music : {"bgHomes", "bgGames", "danceBG", "shopMusic", "giftMusic", "chestMusic", "spinMusic", "levelFailMusicClip"})
    for (const AudioClip* clip : bank.Clips(music)) {
      EXPECT_GE(clip->length(), 8.0f) << music;
      EXPECT_LE(clip->length(), 16.0f) << music;
    }
  EXPECT_EQ(bank.Clips("stars").size(), 3u);
  EXPECT_GE(bank.Clips("hurtEnemy").size(), 2u);
}

TEST(SoundBankTest, TheWorkerMakesTheSameClipsAndEachIsHandedOverOnlyOnceMade) {
  // Atomic because the worker and the test thread both use these flags while running side by side.
  std::atomic<bool> secondStarted{false};
  std::atomic<bool> releaseSecond{false};
  // Samples that show the seed; the second recipe holds the worker until released.
  const auto recipes = [&] {
    // Eight equal samples whose level is a tenth of the seed, so equal samples in two banks mean
    // that a step got the same seed in both.
    const auto seeded = [](float, uint32_t seed) { return std::vector<float>(8, 0.1f * static_cast<float>(seed)); };
    return std::vector<SoundBank::Recipe>{{"first", 0.1f, false, seeded},
                                          {"second", 0.1f, false,
                                           [&, seeded](float seconds, uint32_t seed) {
                                             // Tells the test that the worker has finished the
                                             // first recipe, then holds it here. The flags are
                                             // captured by reference, so they must outlive the
                                             // worker's run.
                                             secondStarted = true;
                                             while (!releaseSecond) std::this_thread::yield();
                                             return seeded(seconds, seed);
                                           }},
                                          {"third", 0.1f, true, seeded}};
  };
  SoundBank here(recipes());
  // This bank works on the test thread itself, so the second recipe would wait forever if it
  // weren't released beforehand.
  releaseSecond = true;
  here.SynthesizeRemaining();
  // Both flags go back before the worker starts. Otherwise it would run straight through, or the
  // wait below would end before the second recipe had begun.
  releaseSecond = false;
  secondStarted = false;

  SoundBank background(recipes());
  background.StartBackgroundSynthesis();
  while (!secondStarted) std::this_thread::yield();
  EXPECT_TRUE(background.HandOver(0)) << "the first is done once the worker is on the second";
  // Asking for a step that isn't made yet returns false at once instead of waiting, and the clip
  // stays null for callers.
  EXPECT_FALSE(background.HandOver(1));
  EXPECT_FALSE(background.HandOver(2));
  EXPECT_EQ(background.Clip("second"), nullptr);
  releaseSecond = true;
  // Tries for about ten seconds at most, so a stuck worker fails the test instead of hanging it.
  for (int i = 0; i < 10000 && !background.HandOver(2); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Recipes are made in order, so once the third is there the second must be too. It still has to
  // be handed over itself before the bank is complete.
  EXPECT_TRUE(background.HandOver(1));
  ASSERT_TRUE(background.IsComplete());
  for (size_t i = 0; i < here.StepCount(); ++i) {
    EXPECT_EQ(background.StepClip(i)->name(), here.StepClip(i)->name());
    EXPECT_EQ(background.StepClip(i)->pcm(), here.StepClip(i)->pcm()) << "step " << i;
  }
}

}  // namespace

namespace {

TEST(AudioDeviceTest, TheMixerPlaysOnSdlsSilentDriver) {
  // SDL reads this variable when its audio is opened, so it is set just before and removed right
  // after, to keep it from reaching other tests.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = AudioDevice::Open();
  unsetenv("SDL_AUDIODRIVER");
  // If opening had fallen back to the null device, the checks below would pass without touching
  // the mixer.
  ASSERT_NE(device->kind(), "null");
  const AudioClip clip("tone", std::vector<float>(4410, 0.5f));
  {
    // The inner block destroys both players while the clip and the device they use still exist.
    auto loop = device->CreatePlayer();
    auto effects = device->CreatePlayer();
    loop->SetClip(&clip);
    // The clip lasts only a tenth of a second; looping keeps it from running out between the
    // checks.
    loop->SetLoop(true);
    loop->SetVolume(0.5f);
    loop->Play();
    effects->PlayOneShot(clip);
    EXPECT_TRUE(loop->isPlaying());
    loop->Pause();
    EXPECT_FALSE(loop->isPlaying());
    loop->UnPause();
    EXPECT_TRUE(loop->isPlaying());
    loop->Stop();
    EXPECT_FALSE(loop->isPlaying());
  }
}

}  // namespace
