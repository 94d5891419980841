#pragma once
// Destructible terrain on the scene: an object whose solid area is one connected piece of a
// TerrainShape, with a collider that follows its outline after every cut. A static sprite is ground that stays; a
// dynamic one is a body that falls. A cut that splits a sprite leaves the largest part in it
// and makes each other part a destructible sprite of its own (of the same kind, on the same
// layer, with the same tag), and tells the listeners which sprites came out of it.

#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/TerrainGeometry.h"
#include "platform/scene/Component.h"

class DestructibleSprite : public Component {
 public:
  // `outlines` in the object's own space; `dynamic` gives the sprite a falling body.
  DestructibleSprite(const std::vector<std::vector<Vector2>>& outlines, bool dynamic);
  DestructibleSprite(TerrainShape shape, bool dynamic);
  ~DestructibleSprite() override;

  // Cuts the placed stamp (world units, degrees counter-clockwise) out of every destructible
  // sprite whose object is on one of `layers`.
  static void CutAll(StampKind kind, Vector2 center, Vector2 size, float rotationDegrees, LayerMask layers);

  // Called after a cut split this sprite, with every sprite the split made (this one first).
  std::vector<std::function<void(const std::vector<DestructibleSprite*>&)>> onSplit;
  // Called after a cut changed this sprite's shape, before any split of it is told.
  std::vector<std::function<void()>> onModified;

  const TerrainShape& shape() const { return shape_; }
  bool isDynamic() const { return dynamic_; }
  float Area() const { return shape_.Area(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  // Cuts the polygon given in world space; true when the shape changed.
  bool Cut(const std::vector<Vector2>& worldStamp);
  // Keeps the largest piece here and moves every other piece into a sprite of its own.
  void SplitOffPieces();
  void RebuildCollider();

  TerrainShape shape_;
  bool dynamic_;
  PolygonCollider2D* collider_ = nullptr;
  std::list<DestructibleSprite*>::iterator registered_;  // its place among the live sprites
};
