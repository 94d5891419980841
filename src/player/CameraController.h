#pragma once
// Holds the interface camera (touches are turned into interface coordinates through it) and
// puts the main camera back at its start for each level. Reached through `instance` (the first
// one wins).

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class Camera;

class CameraController : public Component {
 public:
  static CameraController* instance;

  Camera* uiCam = nullptr;
  Camera* mainCam = nullptr;
  Vector2 defaultPos;  // the main camera's start position, taken at start
  bool isRotating = false;

  // A level starts: the main camera leaves any parent, the camera moves of this controller
  // stop, and it goes back to its start position.
  void Handle_StartLevel();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
