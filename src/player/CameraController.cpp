/*
 * Remembers where the main camera stood at Start and restores that position, with zero rotation,
 * whenever a level begins.
 */
#include "player/CameraController.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

CameraController* CameraController::instance = nullptr;

void CameraController::Awake() {
  if (!instance) instance = this;
}

void CameraController::Start() {
  if (mainCam) defaultPos = mainCam->transform().position();
}

void CameraController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraController::Handle_StartLevel() {
  isRotating = false;
  if (!mainCam) return;
  GameObject& camera = mainCam->gameObject();
  camera.SetParent(nullptr);
  // Stopped before the reset, so that no sequence still running here moves the camera away again.
  StopAllSequences();
  camera.transform().SetPosition(defaultPos);
  camera.transform().SetRotation(0);
}
