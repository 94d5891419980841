/*
 * Passes explosive cuts to CutSegment with this component's shape, layers and remembered angle.
 */
#include "player/StampController_Qelm.h"

#include "platform/SoleInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/SegmentCut.h"

StampController_Qelm* StampController_Qelm::Instance = nullptr;

void StampController_Qelm::Awake() {
  if (!ClaimSoleInstance(Instance, *this)) return;
}

void StampController_Qelm::OnDestroy() {
  // A rejected duplicate is destroyed too and must not clear the first one's pointer.
  if (Instance == this) Instance = nullptr;
}

void StampController_Qelm::Stamp(Vector2 from, Vector2 to) {
  CutSegment(StampTex, Size, Stretch, Layers, from, to, lastAngle);
}

void StampController_Qelm::StampTNT(Vector2 from, Vector2 to, float sizeZ) {
  // Zero stretch keeps the length at sizeZ, however far apart the points are.
  CutSegment(StampTex, {sizeZ, sizeZ}, 0.0f, Layers, from, to, lastAngle);
}
