/*
 * Registers one shared manager and, at start, hands the main camera to the zoom object, preferring
 * one already assigned over the shared instance.
 */
#include "player/CameraManager.h"

#include "platform/SoleInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/CameraZoom.h"

CameraManager* CameraManager::instance = nullptr;

void CameraManager::Awake() {
  if (!ClaimSoleInstance(instance, *this)) return;
}

void CameraManager::Start() {
  if (!cameraZoom) cameraZoom = CameraZoom::instance;
  if (cameraZoom && mainCam) cameraZoom->Init(*mainCam);
}

void CameraManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}
