#pragma once
// The stand-alone terrain cutter that the explosives use (TNT, TNT2, gas tanks): the same
// segment cut as the rocket's, with its own shape and sizes. Reached through `Instance`; a
// second one destroys its own object.

#include "objects/Layers.h"
#include "platform/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/TerrainGeometry.h"
#include "platform/scene/Component.h"

class StampController_Qelm : public Component {
 public:
  static StampController_Qelm* Instance;

  // Set in the scene.
  StampKind StampTex = StampKind::Circle;  // the cutting shape
  Vector2 Size{1, 1};                      // base width and height, world units
  float Stretch = 1.0f;                    // how much of a segment's length the shape covers
  LayerMask Layers = ::Layers::kCuttable;  // the terrain layers a cut reaches
  float lastAngle = 0.0f;                  // degrees, the turn of the last cut

  // Cuts the shape along the segment from `from` to `to`.
  void Stamp(Vector2 from, Vector2 to);
  void DoStamp(Vector2 from, Vector2 to) { Stamp(from, to); }
  // Cuts a shape `sizeZ` wide and high, without stretching, turned along the segment.
  void StampTNT(Vector2 from, Vector2 to, float sizeZ);

  void Awake() override;
  void OnDestroy() override;
};
