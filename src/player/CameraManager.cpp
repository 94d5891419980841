#include "player/CameraManager.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "player/CameraZoom.h"

CameraManager* CameraManager::instance = nullptr;

void CameraManager::Awake() {
  if (instance) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  instance = this;
}

void CameraManager::Start() {
  if (!cameraZoom) cameraZoom = CameraZoom::instance;
  if (cameraZoom && mainCam) cameraZoom->Init(*mainCam);
}

void CameraManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}
