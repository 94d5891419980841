#include "objects/Rope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "core/GameLinks.h"
#include "core/LevelObjectKinds.h"
#include "objects/Layers.h"
#include "objects/RopeRenderer.h"
#include "objects/TerrainOutline.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
constexpr float kSegmentLength = 0.3f;     // laid-out length of one segment, world units
constexpr float kSegmentThickness = 0.12f;  // collider width, world units
constexpr float kSegmentMass = 0.05f;      // kilograms: light against what hangs on it
constexpr float kSlack = 0.1f;             // the distance joint's length beyond the laid-out one
constexpr float kMaxLength = 120.0f;       // world units: more than any level spans
// A cut removes this many segments below the hit one on a free lower end, and this many above
// it on a free upper end.
constexpr size_t kFreeBelow = 3;
constexpr size_t kFreeAbove = 3;

// The point at `distance` along the polyline.
Vector2 PointAlong(const std::vector<Vector2>& points, float distance) {
  for (size_t i = 1; i < points.size(); ++i) {
    const Vector2 step = points[i] - points[i - 1];
    const float length = step.Magnitude();
    if (distance <= length || i + 1 == points.size())
      return points[i - 1] + step * (length > 0 ? std::min(distance / length, 1.0f) : 0.0f);
    distance -= length;
  }
  return points.back();
}

float PathLength(const std::vector<Vector2>& points) {
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).Magnitude();
  return total;
}

// A static body that fastens a rope end to the world at `at` (the rope's own space).
Rigidbody2D& WorldAnchor(GameObject& rope, const char* name, Vector2 at) {
  GameObject& anchor = rope.scene().CreateObject(name, &rope);
  anchor.transform().localPosition = at;
  Rigidbody2D& body = anchor.AddComponent<Rigidbody2D>();
  body.SetBodyType(RigidbodyType2D::Static);
  return body;
}

// The body of a linked hook: on the built object or below it.
Rigidbody2D* HookBody(LevelBuild& build, const LevelFileObject& rope, const LevelFileObject* hook, const char* name) {
  GameObject* built = build.Built(hook);
  Rigidbody2D* body = built ? built->GetComponentInChildren<Rigidbody2D>(true) : nullptr;
  if (built && !body)
    build.Problem(rope, std::string("\"") + name + "\" names \"" + hook->name + "\", which has no body to hang on");
  return body;
}

bool IsActive(const Rigidbody2D* segment) { return segment->gameObject().activeSelf(); }
}  // namespace

void Rope::Start() {
  joints.clear();
  segmentRBs.clear();
  bcs.clear();
  gameObject().GetComponentsInChildren(joints, true);
  gameObject().GetComponentsInChildren(bcs, true);
  for (const auto& child : gameObject().children())
    if (child->tag == ObjectTag::Rope)
      if (Rigidbody2D* body = child->GetComponent<Rigidbody2D>()) segmentRBs.push_back(body);
  if (segmentRBs.empty() || joints.empty()) return;

  if (HangLastSegment && belowHook) {
    joints.back()->SetConnectedBody(belowHook);
    joints.back()->SetEnabled(true);
  }
  if (HangFirstSegment && topHook) {
    joints.front()->SetConnectedBody(topHook);
    joints.front()->SetEnabled(true);
  }
  distanceJoint = segmentRBs.back()->gameObject().GetComponent<DistanceJoint2D>();
  if (distanceJoint) {
    if (overrideDistanceJoint) {
      distanceJoint->SetAutoConfigureDistance(false);
    } else {
      distanceJoint->SetAutoConfigureDistance(true);
      distanceJoint->SetDistance(distanceJoint->distance() + kSlack);
    }
  }
  for (BoxCollider2D* collider : bcs) collider->gameObject().SetLayer(Layers::kRope);
}

void Rope::Deactivate(size_t first, size_t last) {
  for (size_t i = first; i <= last; ++i) segmentRBs[i]->gameObject().SetActive(false);
}

void Rope::ReportCut(size_t segment) const {
  if (PlayEventsLink* events = GameLinks::Get().events) events->OnRopeCut(gameObject().name, static_cast<int>(segment));
}

void Rope::Slice(Rigidbody2D& part) {
  const auto found = std::find(segmentRBs.begin(), segmentRBs.end(), &part);
  if (found == segmentRBs.end()) return;
  const size_t a = static_cast<size_t>(found - segmentRBs.begin());
  const size_t last = segmentRBs.size() - 1;
  isSlicedForTut = true;
  for (Rigidbody2D* segment : segmentRBs) segment->gameObject().SetLayer(Layers::kRope);

  // Downward from the hit segment: up to the fastening, or a few on a free end.
  size_t below = std::min(a + kFreeBelow, last);
  if (joints.back()->connectedBody()) {
    below = a;
    while (below < last && IsActive(segmentRBs[below + 1])) ++below;
  }
  // Upward from the one above it, the same way.
  size_t above = a - std::min(a, kFreeAbove);
  if (joints.front()->connectedBody()) {
    above = a;
    while (above > 0 && IsActive(segmentRBs[above - 1])) --above;
  }
  Deactivate(above, below);

  isSliced = true;
  if (distanceJoint) distanceJoint->SetEnabled(false);
  ReportCut(a);
}

void Rope::Slice() {
  std::vector<Rigidbody2D*> collected;
  for (Rigidbody2D* segment : segmentRBs) {
    if (!IsActive(segment)) break;
    collected.push_back(segment);
  }
  // A segment whose last hinge holds nothing means a free end: the rope only drops its top.
  bool fastenedThrough = true;
  for (Rigidbody2D* segment : collected) {
    std::vector<HingeJoint2D*> hinges;
    segment->gameObject().GetComponents(hinges);
    if (hinges.empty() || !hinges.back()->connectedBody()) fastenedThrough = false;
  }
  if (!fastenedThrough) collected.resize(std::min<size_t>(collected.size(), 1));
  for (Rigidbody2D* segment : collected) {
    segment->gameObject().SetActive(false);
    if (HingeJoint2D* hinge = segment->gameObject().GetComponent<HingeJoint2D>()) hinge->SetEnabled(false);
  }
  isSliced = true;
  if (!collected.empty()) ReportCut(0);
}

Vector2 Rope::GetPos() const {
  if (segmentRBs.empty()) return transform().position();
  return segmentRBs[segmentRBs.size() / 2]->transform().position();
}

void Rope::Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build) {
  Rope& rope = object.AddComponent<Rope>();
  rope.HangFirstSegment = properties.Bool("HangFirstSegment", true);  // fasten the upper end
  const LevelFileObject* top = properties.Object("topHook", false);  // what the upper end hangs from
  const LevelFileObject* below = properties.Object("belowHook", false);  // what the lower end holds
  rope.HangLastSegment = properties.Bool("HangLastSegment", below != nullptr);  // fasten the lower end
  rope.overrideDistanceJoint = properties.Bool("overrideDistanceJoint", false);  // no slack, no measuring
  if (source.shape != LevelFileObject::Shape::Polyline) {
    build.Problem(source, "a rope must be a polyline from its upper end to its lower end");
    return;
  }
  const std::vector<Vector2> path = LocalOutline(source);
  const float total = PathLength(path);
  if (total < kSegmentLength || total > kMaxLength) {
    build.Problem(source, fmt::format("a rope must be {} to {} units long", kSegmentLength, kMaxLength));
    return;
  }
  const int count = std::max(2, static_cast<int>(std::round(total / kSegmentLength)));
  const float length = total / static_cast<float>(count);

  Scene& scene = object.scene();
  Rigidbody2D* first = nullptr;
  Rigidbody2D* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    const Vector2 from = PointAlong(path, length * static_cast<float>(i));
    const Vector2 to = PointAlong(path, length * static_cast<float>(i + 1));
    GameObject& segment = scene.CreateObject("Segment " + std::to_string(i), &object);
    segment.tag = ObjectTag::Rope;
    segment.SetLayer(Layers::kRope);
    segment.transform().localPosition = (from + to) * 0.5f;
    segment.transform().localRotation = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
    Rigidbody2D& body = segment.AddComponent<Rigidbody2D>();
    body.SetMass(kSegmentMass);
    body.SetDrag(0.2f);
    body.SetAngularDrag(1.0f);
    segment.AddComponent<BoxCollider2D>(Vector2{length, kSegmentThickness});
    // Segment i hangs from segment i-1; the first one's hinge waits for the upper fastening.
    HingeJoint2D& hinge = segment.AddComponent<HingeJoint2D>();
    hinge.SetAnchor({-length * 0.5f, 0});
    hinge.SetConnectedBody(previous);
    if (!previous) {
      hinge.SetEnabled(false);
      first = &body;
    }
    previous = &body;
  }
  GameObject& lastSegment = previous->gameObject();
  HingeJoint2D& lowerHinge = lastSegment.AddComponent<HingeJoint2D>();
  lowerHinge.SetAnchor({length * 0.5f, 0});
  lowerHinge.SetEnabled(false);
  DistanceJoint2D& stretch = lastSegment.AddComponent<DistanceJoint2D>();
  stretch.SetAnchor({length * 0.5f, 0});
  stretch.SetAutoConfigureConnectedAnchor(false);
  stretch.SetConnectedBody(first);
  stretch.SetConnectedAnchor({-length * 0.5f, 0});
  stretch.SetMaxDistanceOnly(true);

  // An end fastened without a hook is fastened to the world where it lies.
  if (rope.HangFirstSegment && !top) rope.topHook = &WorldAnchor(object, "TopAnchor", path.front());
  if (rope.HangLastSegment && !below) rope.belowHook = &WorldAnchor(object, "BelowAnchor", path.back());
  if (top || below) {
    const LevelFileObject* self = &source;
    build.links.push_back([&rope, self, top, below](LevelBuild& linked) {
      if (top) rope.topHook = HookBody(linked, *self, top, "topHook");
      if (below) rope.belowHook = HookBody(linked, *self, below, "belowHook");
    });
  }
  object.AddComponent<RopeRenderer>();
}
