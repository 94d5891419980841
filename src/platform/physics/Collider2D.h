#pragma once
// Collision shapes. A collider belongs to the nearest Rigidbody2D on its object or its parents;
// without one it is static and stays where its transform puts it (moving the transform from
// code moves it before the next step). Shapes follow the object's transform: its position and
// rotation relative to the body, and its scale. A trigger reports overlaps
// (OnTriggerEnter2D...) instead of colliding. The collider takes part while it is enabled and
// its object is active; changing its shape rebuilds it at once, keeping its touching contacts
// alive when the new shape still touches.

#include <memory>
#include <span>
#include <vector>

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class Rigidbody2D;
struct ColliderGeometry;

// Friction and bounce of a surface. Touching surfaces combine friction by geometric mean and
// bounciness by maximum.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
};

// An axis-aligned box in world units.
struct Bounds2D {
  Vector2 center;
  Vector2 size;
  Vector2 min() const { return center - size * 0.5f; }
  Vector2 max() const { return center + size * 0.5f; }
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Shift of the shape in the object's own (unscaled) space.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  float friction() const { return material_.friction; }
  void SetFriction(float friction);
  float bounciness() const { return material_.bounciness; }
  void SetBounciness(float bounciness);
  void SetMaterial(PhysicsMaterial2D material);
  // Kilograms per square unit; used for the body's centre of mass, and its mass with useAutoMass.
  float density() const { return density_; }
  void SetDensity(float density);

  // The body this collider moves with, or nullptr for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // The world box around the shape as last simulated; empty at the object's position while the
  // collider takes no part.
  Bounds2D bounds() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Internal state of the physics layer, defined in its implementation files.
  struct Impl;
  Impl& impl() const { return *impl_; }
  // The shape in the object's own space, offset included; filled by each kind.
  virtual void BuildGeometry(ColliderGeometry& geometry) const = 0;

 protected:
  Collider2D();
  // Kinds call this after a change of their shape.
  void ShapeChanged();

 private:
  std::unique_ptr<Impl> impl_;
  PhysicsMaterial2D material_;
  Vector2 offset_;
  float density_ = 1.0f;
  bool isTrigger_ = false;
};

class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
  // In the object's own units; the object's larger scale axis scales it.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  void BuildGeometry(ColliderGeometry& geometry) const override;

 private:
  float radius_;
};

class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vector2 size = {1.0f, 1.0f}) : size_(size) {}
  // Full width and height in the object's own units.
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);
  void BuildGeometry(ColliderGeometry& geometry) const override;

 private:
  Vector2 size_;
};

// A solid polygon of one or more outlines (paths), each a simple polygon of any winding and any
// number of points. Each is split into convex pieces of at most 8 points; pieces thinner than
// 5 mm are left out. Holes are not supported: every path is solid.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D() = default;
  int pathCount() const { return static_cast<int>(paths_.size()); }
  const std::vector<Vector2>& GetPath(int index) const { return paths_.at(static_cast<size_t>(index)); }
  // Replaces every path with this one outline.
  void SetPoints(std::span<const Vector2> points);
  void SetPathCount(int count);
  void SetPath(int index, std::span<const Vector2> points);
  // Takes pieces that are already convex, counter-clockwise, of at most 8 points and no
  // slivers (destructible terrain computes them itself); the paths are cleared. Pieces equal to
  // earlier ones keep their shapes in the physics, with their contacts.
  void SetConvexPieces(std::span<const std::vector<Vector2>> pieces);
  // How many convex pieces the paths became.
  int pieceCount() const { return static_cast<int>(pieces_.size()); }
  void BuildGeometry(ColliderGeometry& geometry) const override;

 private:
  void Decompose();

  std::vector<std::vector<Vector2>> paths_;
  std::vector<std::vector<Vector2>> pieces_;
};

// A line through points. Open lines collide on both sides. A loop (first point joined to the
// last) is solid from outside only, whatever the winding of its points.
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D() = default;
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::span<const Vector2> points);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  // Thickness around the line, world units (at least 1 cm).
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);
  void BuildGeometry(ColliderGeometry& geometry) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  float edgeRadius_ = 0.0f;
  bool loop_ = false;
};
