#include "ui/MainScene.h"

#include "audio/SoundManage.h"
#include "audio/Sound_Character.h"
#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "effects/EffectManage.h"
#include "effects/EffectUIManage.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "player/PlayerController.h"
#include "services/MasterControl.h"
#include "ui/AdOverlay.h"
#include "ui/PlayingPanel.h"

GameInterface BuildPresentation(Scene& scene, const PlayScene& play, const PresentationOptions& options) {
  EffectManage& effects = scene.CreateObject("EffectManage").AddComponent<EffectManage>();
  if (play.player) {
    effects.playerTransform = &play.player->transform();
    effects.muzzleTransform = play.player->bulletStartTrans;
  }
  if (options.sound) {
    const SoundOutput& sound = *options.sound;
    scene.CreateObject("SoundManage").AddComponent<SoundManage>(sound.bank, sound.device, sound.haptics);
    scene.CreateObject("Sound_Character").AddComponent<Sound_Character>(sound.bank, sound.device);
  }
  GameInterface ui = BuildGameInterface(scene, play.joystick);
  scene.CreateObject("EffectUIManage", ui.root).AddComponent<EffectUIManage>();
  // Built last, so that the overlays are drawn over every panel.
  if (options.adOverlays && MasterControl::Instance)
    MasterControl::Instance->SetProvider(std::make_unique<AdOverlay>(*ui.root));
  return ui;
}

void StartNextNormalLevel() {
  if (PlayingPanel::Instance) PlayingPanel::Instance->Active();
  if (LevelManage::Instance) LevelManage::Instance->LoadNormalLevel();
  if (SoundLink* sound = GameLinks::Get().sound) sound->Play_GameMusic();
}
