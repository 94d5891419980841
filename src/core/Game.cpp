#include "core/Game.h"

#include "core/GameController.h"
#include "core/GameLinks.h"
#include "core/LevelManage.h"
#include "economy/DailyRewardController.h"
#include "economy/ProgressComponent.h"
#include "economy/KeyController.h"
#include "economy/SkinAndGunManage.h"
#include "economy/SkinCatalogue.h"
#include "economy/SpinRewardController.h"
#include "notifications/NotificationManager.h"
#include "platform/scene/GameObject.h"
#include "services/AnalyticsManager.h"
#include "services/FirstOpenController.h"
#include "services/MasterControl.h"

Game::Game(Engine& engine, GameOptions options) : engine_(engine) {
  engine.resources().AddKind("levels", ".tmj", std::move(options.levelLoader));

  // The first-open tracker comes first: the others read its first-run flag when they start.
  CreateManager("FirstOpenController").AddComponent<FirstOpenController>();
  CreateManager("AnalyticsManager").AddComponent<AnalyticsManager>();
  CreateManager("MasterControl").AddComponent<MasterControl>(std::make_unique<ScriptedAdProvider>(options.watchAds));
  CreateManager("GameController").AddComponent<GameController>().isTest = options.isTest;
  CreateManager("LevelManage").AddComponent<LevelManage>();
  CreateManager("SkinAndGunManage").AddComponent<SkinAndGunManage>(SkinCatalogue::LoadShipped());
  CreateManager("DailyRewardController").AddComponent<DailyRewardController>();
  CreateManager("SpinRewardController").AddComponent<SpinRewardController>().listRewardData =
      SpinRewardController::ShippedSlots();
  CreateManager("ProgressComponent").AddComponent<ProgressComponent>();
  CreateManager("KeyController").AddComponent<KeyController>();
  if (options.openNotifications)
    CreateManager("NotificationManager")
        .AddComponent<NotificationManager>(options.openNotifications(), NotificationData::LoadShipped());
}

Game::~Game() {
  for (GameObject* manager : managers_) engine_.scene().Destroy(*manager);
  engine_.scene().FlushDestroyed();
  GameLinks::Get() = {};
}

GameObject& Game::CreateManager(const char* name) {
  GameObject& manager = engine_.scene().CreateObject(name);
  managers_.push_back(&manager);
  return manager;
}

void Game::Boot() {
  engine_.Tick();
  engine_.SetFocus(true);
}
