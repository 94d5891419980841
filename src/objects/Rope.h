#pragma once
// A rope: a chain of segment objects below the rope object, each tagged "Rope" with a body, a
// box collider and a hinge joint to the segment before it. The first segment's hinge fastens
// the upper end to `topHook`; the last segment carries a second hinge for `belowHook` and the
// distance joint that keeps the rope from stretching. The rocket cuts it at the segment it
// touches (Slice); a fastened side then loses every segment up to its fastening, a free side a
// few segments only.

#include <vector>

#include "objects/Sliceable.h"
#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class BoxCollider2D;
class DistanceJoint2D;
class HingeJoint2D;
class ObjectProperties;
class Rigidbody2D;
struct LevelBuild;
struct LevelFileObject;

class Rope : public Component, public Sliceable {
 public:
  bool HangFirstSegment = true;
  Rigidbody2D* topHook = nullptr;
  bool HangLastSegment = false;
  Rigidbody2D* belowHook = nullptr;
  bool overrideDistanceJoint = false;  // keep the distance joint's length as laid out

  std::vector<Rigidbody2D*> segmentRBs;  // in order, filled at start
  std::vector<BoxCollider2D*> bcs;
  std::vector<HingeJoint2D*> joints;  // in order; the last one is the lower end's
  DistanceJoint2D* distanceJoint = nullptr;
  bool isSliced = false;
  bool isSlicedForTut = false;  // cut by the rocket

  void Start() override;

  // Cuts at the segment whose body is `part`.
  void Slice(Rigidbody2D& part) override;
  // Cuts from the first segment.
  void Slice();
  bool IsPassed() const { return isSliced; }
  // The position of the middle segment.
  Vector2 GetPos() const;
  void Attach(Rigidbody2D* rb) { belowHook = rb; }

  // Builds a rope along a polyline of a level file, from its first point (the upper end) to its
  // last; `topHook` and `belowHook` link the objects it hangs from and holds.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 private:
  void Deactivate(size_t first, size_t last);
  void ReportCut(size_t segment) const;
};
