/*
 * Turns requests for a camera size into a target and moves the camera's size toward it frame by
 * frame. ZoomSize, Zoom and FrameLevel all end in ZoomTo, which places the camera at once, sets
 * zoomTarget and dir, and leaves the size to Update. SetSize keeps currentZoomTmp and the second
 * camera in step with the main one. Init must come first, as it supplies the camera and the
 * screen-adjusted default.
 */
#include "player/CameraZoom.h"

#include <algorithm>

#include "core/GameLinks.h"
#include "platform/render/Camera.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UICanvas.h"
#include "player/CameraFraming.h"
#include "player/CameraManager.h"

CameraZoom* CameraZoom::instance = nullptr;

void CameraZoom::Awake() { instance = this; }

void CameraZoom::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraZoom::ResetZoomHandle() {
  if (instance) instance->ResetZoom();
}
void CameraZoom::ZoomSize_Handle(float size) {
  if (instance) instance->ZoomSize(size);
}
void CameraZoom::Zoom_Handle(float percent) {
  if (instance) instance->Zoom(percent);
}
bool CameraZoom::IsZooming() { return instance && instance->isZooming; }
void CameraZoom::FrameLevel_Handle(const Bounds2D& content) {
  if (instance) instance->FrameLevel(content);
}

float CameraZoom::NarrowScreenFactor() const {
  const float aspect = cam ? cam->aspect() : kReferenceAspect;
  // At an aspect of 0.45 the factor is 0.5625 / 0.45 = 1.25, so a size of 10 becomes 12.5 and the
  // visible width stays the same.
  return aspect < kReferenceAspect ? kReferenceAspect / aspect : 1.0f;
}

void CameraZoom::SetSize(float size) {
  currentZoomTmp = size;
  if (cam) cam->orthographicSize = size;
  if (cam_Other && cam) cam_Other->orthographicSize = cam->orthographicSize;
}

void CameraZoom::Init(Camera& mainCamera) {
  cam = &mainCamera;
  const float factor = NarrowScreenFactor();
  // Changed in place, so a second Init would enlarge the default again.
  zoomDefault *= factor;
  camSizeNormal = cam->orthographicSize;
  currentZoomTmp = zoomDefault;
  // The start-up size holds until the first level resets the zoom.
  cam->orthographicSize = zoomDefault * factor;
  if (cam_Other) cam_Other->orthographicSize = cam->orthographicSize;
  isZooming = false;
  isInit = true;
}

void CameraZoom::ResetZoom() {
  isZooming = false;
  if (!cam && CameraManager::instance) cam = CameraManager::instance->mainCam;
  SetSize(zoomDefault);
}

void CameraZoom::ZoomSize(float size) {
  levelSize_ = size;
  ZoomTo(size * NarrowScreenFactor());
}

void CameraZoom::Refit_Handle() {
  if (!instance || instance->levelSize_ <= 0.0f) return;
  // Starts from the size before the screen factor, so the new shape's factor replaces the old one
  // instead of multiplying it.
  instance->ZoomSize(instance->levelSize_);
  instance->SetSize(instance->zoomTarget);
  instance->isZooming = false;
}

void CameraZoom::Zoom(float percent) { ZoomTo(zoomDefault * percent); }

void CameraZoom::FrameLevel(const Bounds2D& content) {
  content_ = content;
  ZoomTo(requestedSize_);
}

void CameraZoom::ZoomTo(float target) {
  // Kept before Fit can enlarge it, so that FrameLevel starts from the plain request and a smaller
  // level can shrink the view again.
  requestedSize_ = target;
  if (cam) {
    if (content_.size.x > 0.0f && content_.size.y > 0.0f) {
      const CameraFraming::View view = CameraFraming::Fit(content_, cam->aspect(), UICanvas::size().y, target);
      target = view.size;
      cam->transform().SetPosition(view.centre);
    } else {
      cam->transform().SetPosition({});
    }
  }
  zoomTarget = target;
  if (currentZoomTmp == target) {
    dir = 0.0f;
    isZooming = false;
    return;
  }
  dir = currentZoomTmp < target ? 1.0f : -1.0f;
  isZooming = true;
}

void CameraZoom::Update() {
  if (isInit && !isCheckedBound) {
    // The play-area box is computed once, as soon as there is a rocket to hold it.
    if (RocketLink* rocket = GameLinks::Get().rocket) {
      rocket->CalculateBound(camSizeNormal);
      isCheckedBound = true;
    }
  }
  if (!isZooming || !cam) return;
  const float size =
      std::clamp(cam->orthographicSize + dir * zoomSpeed * static_cast<float>(Time::deltaTime()), minZoom, maxZoom);
  SetSize(size);
  // A step may pass the target: from 10 toward 12, 25 units per second over 0.1 s gives 12.5,
  // which is then set to exactly 12.
  if (dir == 0.0f || (dir > 0 && zoomTarget <= size) || (dir < 0 && zoomTarget >= size)) {
    SetSize(zoomTarget);
    isZooming = false;
  }
}
