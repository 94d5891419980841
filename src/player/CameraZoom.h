#pragma once
// Sizes the main camera: the default size for the screen's shape, and smooth zooms to a level's
// requested size. The game is laid out for a 9:16 portrait screen; narrower screens get a
// larger size so that the same width stays visible. Each zoom object created becomes `instance`.

#include "platform/Component.h"

class Camera;

class CameraZoom : public Component {
 public:
  static CameraZoom* instance;
  static constexpr float kReferenceAspect = 0.5625f;  // width ÷ height of 9:16
  // The zoom never leaves these bounds, so every level's camera size must lie within them.
  static constexpr float kDefaultMinZoom = 5.0f;
  static constexpr float kDefaultMaxZoom = 20.0f;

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
  float camSizeNormal = 0.0f;   // the scene camera's size for the reference shape
  bool isInit = false;
  bool isCheckedBound = false;

  // Static entry points; they do nothing (or answer false) without a zoom object.
  static void ResetZoomHandle();
  static void ZoomSize_Handle(float size);
  static void Zoom_Handle(float percent);
  static bool IsZooming();

  // Run once by the camera manager at its start.
  void Init(Camera& mainCamera);
  void ResetZoom();
  void ZoomSize(float size);
  void Zoom(float percent);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Enlargement for screens narrower than the reference shape (1 otherwise).
  float NarrowScreenFactor() const;
  void ZoomTo(float target);
  void SetSize(float size);
};
