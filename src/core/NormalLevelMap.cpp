/*
 * Starts a level by handing its settings to the camera, controller, shots and player, and plays
 * out its end. A win or loss is accepted only while the game is playing; a sequence then ends play
 * at once and declares the result after a pause. The enemies collected at the start are the ones
 * that later mock the player.
 */
#include "core/NormalLevelMap.h"

#include "core/GameController.h"
#include "objects/Enemy.h"
#include "objects/GroundBackdrop.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "player/BulletController.h"
#include "player/BulletUIManage.h"
#include "player/CameraFraming.h"
#include "player/CameraZoom.h"
#include "player/PlayerController.h"

void NormalLevelMap::OnStartLevel() {
  StartLevel();
  CollectEnemies();
}

void NormalLevelMap::StartLevel() {
  CameraZoom::ResetZoomHandle();
  CameraZoom::ZoomSize_Handle(camSize);
  if (GameController* controller = GameController::Instance) {
    // Counts direct children of the holder, whatever components they carry; without a holder the
    // level starts with 0 enemies.
    controller->SetupNewLevel(Dad_Enemy ? static_cast<int>(Dad_Enemy->gameObject().children().size()) : 0);
    controller->StartGame();
    controller->isWaitEndLevelLongTime = isWaitEndGameLongTime;
  }
  if (BulletUIManage::Instance) BulletUIManage::Instance->SetupStart(numberOfBullet);
  if (PlayerController::Instance && PlayerPosition) PlayerController::Instance->SetupPosition(*PlayerPosition);
  if (BulletController::Instance) BulletController::Instance->SetupNewLevel();
  GroundBackdrop::AddTo(gameObject());
  const GameObject* player = PlayerController::Instance ? &PlayerController::Instance->gameObject() : nullptr;
  CameraZoom::FrameLevel_Handle(CameraFraming::LevelContent(gameObject(), player));
}

void NormalLevelMap::CollectEnemies() {
  // Cleared first so that starting again does not list an enemy twice.
  listEnemy.clear();
  if (Dad_Enemy) Dad_Enemy->gameObject().GetComponentsInChildren(listEnemy);
}

void NormalLevelMap::OnFinishLevel() {
  if (GameController::Instance && GameController::Instance->isPlaying) StartSequence(FinishIE());
}

Sequence NormalLevelMap::FinishIE() {
  GameController::Instance->EndGame();
  // The two waits add up to 1.8 s before the win is declared, against 1.0 s for a loss.
  co_await WaitForSeconds(1.2);
  co_await WaitForSeconds(0.6);
  // Looked up again because the controller may have gone during the pause.
  if (GameController::Instance) GameController::Instance->WinLevel();
}

void NormalLevelMap::OnLoseLevel() {
  if (GameController::Instance && GameController::Instance->isPlaying) StartSequence(LoseIE());
}

Sequence NormalLevelMap::LoseIE() {
  GameController::Instance->EndGame();
  co_await WaitForSeconds(1.0);
  if (GameController::Instance) GameController::Instance->LoseLevel();
}

void NormalLevelMap::OnPlayerShotFailed() {
  Log::Info("Shoot failed!");
  for (Enemy* enemy : listEnemy) enemy->Win();
}

void NormalLevelMap::LoseHostage() {
  // The loss reaction plays once per map object. Failed shots do not set the flag, so they can set
  // off the mocking repeatedly.
  if (didCallLose) return;
  didCallLose = true;
  OnPlayerShotFailed();
}
