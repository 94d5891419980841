/*
 * Holds the settings of the collider kinds and passes changes on to the physics world. Each kind
 * describes its shape in BuildGeometry, while the component events add, build, tear down and
 * forget the collider in the world. Setters store the new value before the world hears of it, and
 * while nothing is built they only store it. Shape changes go through ShapeChanged; friction,
 * bounciness and density are written straight into the existing fixtures.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

using physics::ToVector2;

namespace {

PhysicsWorld::Impl& World() { return Engine::Current().physics().impl(); }

// Pieces narrower than this would trip Box2D's assertions.
constexpr float kMinPieceWidth = 0.005f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Collider2D

Collider2D::Collider2D() : impl_(std::make_unique<Impl>()) {}

Collider2D::~Collider2D() = default;

void Collider2D::Awake() { World().AddCollider(*this); }

void Collider2D::OnEnable() { World().BuildCollider(*this); }

void Collider2D::OnDisable() {
  World().TeardownCollider(*this, false);
  World().LookAgain(*this);
}

void Collider2D::OnDestroy() { World().ForgetCollider(*this); }

void Collider2D::ShapeChanged() {
  if (impl_->built) World().ReshapeCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  // Setting the same value again must not cost a rebuild of the fixtures.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // Every fixture changes kind.
  if (impl_->built) World().RebuildCollider(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  ShapeChanged();
}

// Passes the present bounciness along, since SetMaterial replaces both values.
void Collider2D::SetFriction(float friction) { SetMaterial({friction, material_.bounciness}); }

void Collider2D::SetBounciness(float bounciness) { SetMaterial({material_.friction, bounciness}); }

void Collider2D::SetMaterial(PhysicsMaterial2D material) {
  material_ = material;
  b2Body* body = impl_->body();
  // Without a body there are no fixtures to update; the stored material is all that changes.
  if (!body) return;
  for (b2Fixture* fixture : impl_->fixtures) {
    fixture->SetFriction(material.friction);
    fixture->SetRestitution(material.bounciness);
  }
  // Touching contacts keep their mixed values until told.
  const auto& mine = impl_->fixtures;
  // The list covers the whole body, which may carry fixtures of other colliders too, so only
  // contacts with one of this collider's fixtures on either side are reset.
  for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
    b2Contact* contact = edge->contact;
    const bool involved = std::find(mine.begin(), mine.end(), contact->GetFixtureA()) != mine.end() ||
                          std::find(mine.begin(), mine.end(), contact->GetFixtureB()) != mine.end();
    if (!involved) continue;
    contact->ResetFriction();
    contact->ResetRestitution();
  }
}

void Collider2D::SetDensity(float density) {
  density_ = std::max(0.0f, density);
  // Only circles and polygons have an area to give mass; edge and chain shapes are skipped.
  for (b2Fixture* fixture : impl_->fixtures)
    if (fixture->GetType() == b2Shape::e_circle || fixture->GetType() == b2Shape::e_polygon)
      fixture->SetDensity(density_);
  // Box2D does not recompute a body's mass when a fixture's density changes, so the attached body
  // has to be refreshed afterwards.
  if (impl_->attached) World().RefreshMass(*impl_->attached);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return impl_->attached; }

Bounds2D Collider2D::bounds() const {
  const b2Body* body = impl_->body();
  if (!body || impl_->fixtures.empty() || !body->IsEnabled()) return {transform().position(), {}};
  b2AABB box;
  box.lowerBound = box.upperBound = body->GetPosition();
  bool first = true;
  for (const b2Fixture* fixture : impl_->fixtures) {
    const b2Shape* shape = fixture->GetShape();
    // A chain shape has one child per segment, and each has its own box.
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      b2AABB part;
      shape->ComputeAABB(&part, body->GetTransform(), child);
      // The first part replaces the start value instead of joining it: a shape spanning x 3 to 4
      // on a body at 0 would otherwise get a box from 0 to 4.
      if (first)
        box = part;
      else
        box.Combine(part);
      first = false;
    }
  }
  return {ToVector2(box.GetCenter()), ToVector2(box.upperBound - box.lowerBound)};
}

// ---------------------------------------------------------------------------------------------
// Kinds

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildGeometry(ColliderGeometry& geometry) const {
  geometry.circles.push_back({offset(), radius_});
}

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildGeometry(ColliderGeometry& geometry) const {
  // A negative size counts by its magnitude: (-2, 1) gives half (1, 0.5), which keeps the corners
  // below counter-clockwise from (-1, -0.5).
  const Vector2 half{std::abs(size_.x) * 0.5f, std::abs(size_.y) * 0.5f};
  // A box too thin on either axis adds no polygon at all.
  if (half.x * 2.0f < kMinPieceWidth || half.y * 2.0f < kMinPieceWidth) return;
  const Vector2 corners[] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  geometry.polygons.emplace_back(corners, offset());
}

void PolygonCollider2D::SetPoints(std::span<const Vector2> points) {
  paths_.assign(1, std::vector<Vector2>(points.begin(), points.end()));
  Decompose();
  ShapeChanged();
}

void PolygonCollider2D::SetPathCount(int count) {
  // Growing adds empty paths, shrinking drops the last ones, and a negative count clears them all.
  paths_.resize(static_cast<size_t>(std::max(0, count)));
  Decompose();
  ShapeChanged();
}

void PolygonCollider2D::SetPath(int index, std::span<const Vector2> points) {
  if (index < 0) return;
  // Setting index 3 while there is one path grows the list to 4, with paths 1 and 2 left empty.
  if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(static_cast<size_t>(index) + 1);
  paths_[static_cast<size_t>(index)].assign(points.begin(), points.end());
  Decompose();
  ShapeChanged();
}

void PolygonCollider2D::SetConvexPieces(std::span<const std::vector<Vector2>> pieces) {
  // These pieces have no paths behind them, so a later SetPath or SetPathCount discards them when
  // it decomposes again.
  paths_.clear();
  // Element by element, so that the pieces' buffers are reused.
  pieces_.assign(pieces.begin(), pieces.end());
  ShapeChanged();
}

void PolygonCollider2D::Decompose() {
  // Starts over from all paths, even when only one changed. Each path is cut on its own, so
  // overlapping paths give overlapping pieces.
  pieces_.clear();
  for (const std::vector<Vector2>& path : paths_)
    for (std::vector<Vector2>& piece : DecomposeConvex(path, b2_maxPolygonVertices, kMinPieceWidth))
      pieces_.push_back(std::move(piece));
}

void PolygonCollider2D::BuildGeometry(ColliderGeometry& geometry) const {
  geometry.polygons.reserve(geometry.polygons.size() + pieces_.size());
  for (const std::vector<Vector2>& piece : pieces_) geometry.polygons.emplace_back(piece, offset());
}

void EdgeCollider2D::SetPoints(std::span<const Vector2> points) {
  points_.assign(points.begin(), points.end());
  ShapeChanged();
}

void EdgeCollider2D::SetLoop(bool loop) {
  loop_ = loop;
  ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = std::max(0.0f, radius);
  ShapeChanged();
}

void EdgeCollider2D::BuildGeometry(ColliderGeometry& geometry) const {
  ColliderGeometry::Chain& chain = geometry.chains.emplace_back();
  // The offset is added to each point here, whereas polygons pass it along beside their corners:
  // (-0.5, 0) with offset (0, 1) becomes (-0.5, 1).
  for (Vector2 p : points_) chain.points.push_back(p + offset());
  // The closing segment is carried by this flag alone; the first point is not repeated at the end.
  chain.loop = loop_;
  chain.radius = edgeRadius_;
}
