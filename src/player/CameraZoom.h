#pragma once
// Sizes and places the main camera: the default size for the screen's shape, and smooth zooms
// to a level's requested size. The game is laid out for a 9:16 portrait screen; narrower
// screens get a larger size so that the same width stays visible. A framed level (FrameLevel)
// is also kept clear of the HUD's strips (CameraFraming), which may ask for a larger size and
// moves the camera. Each zoom object created becomes `instance`.

#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"

class Camera;

class CameraZoom : public Component {
 public:
  static CameraZoom* instance;
  static constexpr float kReferenceAspect = 0.5625f;  // width ÷ height of 9:16
  // The zoom never leaves these bounds, so every level's camera size must lie within them.
  static constexpr float kDefaultMinZoom = 5.0f;
  static constexpr float kDefaultMaxZoom = 40.0f;  // room for a tall phone's framing (a 9:36 screen asks for 22.5)

  Camera* cam = nullptr;
  Camera* cam_Other = nullptr;  // optional camera that follows the main camera's size
  float zoomSpeed = 25.0f;      // size units per second
  float minZoom = kDefaultMinZoom;
  float maxZoom = kDefaultMaxZoom;
  float zoomDefault = 10.0f;
  bool isZooming = false;
  float zoomTarget = 0.0f;
  float currentZoomTmp = 0.0f;
  float dir = 0.0f;             // +1 zooming out, -1 zooming in
  float camSizeNormal = 0.0f;   // the scene camera's size: the play area is its 9:16 view
  bool isInit = false;
  bool isCheckedBound = false;

  // Static entry points; they do nothing (or answer false) without a zoom object.
  static void ResetZoomHandle();
  static void ZoomSize_Handle(float size);
  static void Zoom_Handle(float percent);
  static bool IsZooming();
  // Frames the level whose content is `content` (CameraFraming::LevelContent); an empty box
  // puts the camera back on the world's origin.
  static void FrameLevel_Handle(const Bounds2D& content);
  // The screen changed shape: the level's size and framing are worked out again, at once.
  static void Refit_Handle();

  // Run once by the camera manager at its start.
  void Init(Camera& mainCamera);
  void ResetZoom();
  void ZoomSize(float size);
  void Zoom(float percent);
  void FrameLevel(const Bounds2D& content);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Enlargement for screens narrower than the reference shape (1 otherwise).
  float NarrowScreenFactor() const;
  // Zooms to `target`, or to the framed level's size when that is larger.
  void ZoomTo(float target);
  void SetSize(float size);

  Bounds2D content_;        // the framed level's content; size 0: none
  float requestedSize_ = 0;  // the last size asked for, before the framing
  float levelSize_ = 0;      // the last level size asked for, before the screen's adjustment
};
