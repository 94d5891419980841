#pragma once
// Knows the main camera and the interface camera, and starts the zoom object. Reached through
// `instance`; a second manager destroys its own object.

#include "platform/scene/Component.h"

class Camera;
class CameraZoom;

class CameraManager : public Component {
 public:
  static CameraManager* instance;

  Camera* mainCam = nullptr;
  Camera* uiCam = nullptr;
  CameraZoom* cameraZoom = nullptr;

  Camera* GetMainCamera() const { return mainCam; }
  Camera* GetUICamera() const { return uiCam; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
