#include "ui/MainScene.h"

#include "audio/SoundBank.h"
#include "audio/SoundManage.h"
#include "audio/Sound_Character.h"
#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "effects/BaseEffect.h"
#include "objects/BackGroundController.h"
#include "effects/EffectLibrary.h"
#include "effects/EffectManage.h"
#include "effects/EffectUIManage.h"
#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/BulletController.h"
#include "player/ExternalObjectManage.h"
#include "player/FollowTrans.h"
#include "player/PlayerController.h"
#include "services/MasterControl.h"
#include "ui/AdOverlay.h"
#include "ui/HomePanel.h"
#include "ui/PlayingPanel.h"

namespace {

// World units ahead of the rocket's centre where its nose bores.
constexpr float kDrillNoseAhead = 0.3f;

// The drill's effects: sparks and dust at the rocket's nose while it bores, a glow at the
// player's muzzle while the drill is loaded. The switchboard turns them on and off.
void BuildDrillEffects(Scene& scene, const PlayScene& play) {
  ExternalObjectManage* external = ExternalObjectManage::Instance;
  if (!external) return;
  if (play.rocket) {
    GameObject& follower = scene.CreateObject("drill nose");
    follower.AddComponent<FollowTrans>().transFollow = &play.rocket->transform();
    GameObject& nose = scene.CreateObject("drill nose tip", &follower);
    nose.transform().localPosition = {kDrillNoseAhead, 0};
    external->listDrillExternal = {&EffectLibrary::BuildDrillBoring(nose).gameObject()};
  }
  if (play.player && play.player->bulletStartTrans) {
    GameObject& follower = scene.CreateObject("drill gun");
    follower.AddComponent<FollowTrans>().transFollow = play.player->bulletStartTrans;
    // The switchboard lifts the gun's effects one unit above their holder: the holder sits one
    // unit below the muzzle, so the glow is on it.
    GameObject& holder = scene.CreateObject("drill gun holder", &follower);
    holder.transform().localPosition = {0, -1};
    external->listDrillGunExternal = {&EffectLibrary::BuildDrillGunGlow(holder).gameObject()};
  }
}

void PlayGameMusic() {
  if (SoundLink* sound = GameLinks::Get().sound) sound->Play_GameMusic();
}

}  // namespace

GameInterface BuildPresentation(Scene& scene, const PlayScene& play, const PresentationOptions& options) {
  BackGroundController::Build(scene);
  BuildDrillEffects(scene, play);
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
  if (LevelManage* levels = LevelManage::Instance) {
    levels->SetMode(kLevelModeNormal);
    if (levels->IsCompleteAllLevel)
      levels->LoadRandomLevel();
    else
      levels->LoadNormalLevel();
  }
  PlayGameMusic();
}

void StartNormalLevel(int n) {
  if (PlayingPanel::Instance) PlayingPanel::Instance->Active();
  if (LevelManage::Instance) LevelManage::Instance->SetUp(kLevelModeNormal, n);
  PlayGameMusic();
}

void ShowHomeScreen() {
  if (HomePanel::Instance) HomePanel::Instance->Active();
  if (SoundLink* sound = GameLinks::Get().sound) sound->Play_HomeMusic();
}

MainSceneLoad::MainSceneLoad(Engine& engine, GameOptions options, SoundOutput sound, bool adOverlays)
    : engine_(engine), options_(std::move(options)), sound_(sound), adOverlays_(adOverlays) {}

MainSceneLoad::~MainSceneLoad() {
  sound_.bank.StopBackgroundSynthesis();
  game_.reset();
  // Everything else of the scene goes too, the sound components before the bank and device.
  for (const auto& root : engine_.scene().roots()) engine_.scene().Destroy(*root);
  engine_.scene().FlushDestroyed();
}

std::vector<SceneLoadStep> MainSceneLoad::Steps() {
  std::vector<SceneLoadStep> steps;
  steps.push_back({"sound worker", [this] {
                     sound_.bank.StartBackgroundSynthesis();
                     return true;
                   }});
  for (size_t i = 0; i < sound_.bank.StepCount(); ++i)
    steps.push_back({"sound " + sound_.bank.StepRecipe(i).name, [this, i] { return sound_.bank.HandOver(i); }});
  steps.push_back({"main scene", [this] {
                     Build();
                     return true;
                   }});
  steps.push_back({"level catalogue", [this] { return PreloadNextLevel(); }});
  return steps;
}

void MainSceneLoad::Build() {
  game_ = std::make_unique<Game>(engine_, std::move(options_));
  play_ = BuildPlayScene(engine_.scene());
  ui_ = BuildPresentation(engine_.scene(), play_, {.sound = &sound_, .adOverlays = adOverlays_});
  ui_.root->SetActive(false);  // under the loading screen until the hand-over
  if (const LevelManage* levels = LevelManage::Instance)
    for (int mode = kLevelModeCount - 1; mode >= 0; --mode)
      for (int n = levels->numberOfLevels[mode]; n >= 1; --n) levelsToPreload_.push_back(LevelManage::TemplatePath(mode, n));
}

// Every level file is read and built once now, so that starting a level later reads nothing.
bool MainSceneLoad::PreloadNextLevel() {
  if (!levelsToPreload_.empty()) {
    const Resources::Loaded level = engine_.resources().Load(levelsToPreload_.back());
    if (!level) Log::Error("level \"{}\" does not load: {}", levelsToPreload_.back(), level.error);
    levelsToPreload_.pop_back();
  }
  return levelsToPreload_.empty();
}

void MainSceneLoad::Activate(GameObject& loadingScreen) {
  engine_.scene().Destroy(loadingScreen);
  ui_.root->SetActive(true);
  engine_.SetFocus(true);
  ShowHomeScreen();
}

LevelPreview::LevelPreview(Engine& engine, GameOptions options) : game_(engine, std::move(options)), simulator_(engine) {
  // The interface answers the screens from here on: the picture shows what a player would see.
  BuildPresentation(engine.scene(), simulator_.playScene(), {});
  game_.Boot();
  if (PlayingPanel::Instance) PlayingPanel::Instance->Active();
}

bool LevelPreview::Play(const std::string& level, const std::vector<InputCommand>& script, double seconds,
                        std::string& error) {
  SimulationReport report;
  return simulator_.Run(level, script, seconds, report, error);
}
