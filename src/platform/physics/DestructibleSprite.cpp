/*
 * Keeps a cuttable shape, its collider and its scene object in step. CutAll places a stamp in the
 * world and offers it to the registered sprites; each one it reaches moves the stamp into its own
 * space, cuts its shape, then splits off loose pieces and rebuilds its collider. Splitting comes
 * before the rebuild, so the collider is made from the piece that stays. Awake runs the same two
 * steps, since the first outlines may already form several pieces.
 */
#include "platform/physics/DestructibleSprite.h"

#include <algorithm>

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
// Every live sprite, in creation order, for CutAll.
std::list<DestructibleSprite*>& Registry() {
  static std::list<DestructibleSprite*> sprites;
  return sprites;
}

// Boxes that merely touch count as overlapping; an empty box overlaps nothing.
bool Overlaps(const TerrainBounds& a, const TerrainBounds& b) {
  return !a.Empty() && !b.Empty() && a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y &&
         b.min.y <= a.max.y;
}

TerrainBounds BoundsOf(const std::vector<Vector2>& points) {
  TerrainBounds bounds;
  if (points.empty()) return bounds;
  bounds.min = bounds.max = points.front();
  for (Vector2 p : points) {
    bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
    bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
  }
  return bounds;
}
}  // namespace

DestructibleSprite::DestructibleSprite(const std::vector<std::vector<Vector2>>& outlines, bool dynamic)
    : shape_(outlines), dynamic_(dynamic) {}

DestructibleSprite::DestructibleSprite(TerrainShape shape, bool dynamic) : shape_(std::move(shape)), dynamic_(dynamic) {}

DestructibleSprite::~DestructibleSprite() = default;

void DestructibleSprite::Awake() {
  registered_ = Registry().insert(Registry().end(), this);
  if (dynamic_ && !gameObject().GetComponent<Rigidbody2D>()) gameObject().AddComponent<Rigidbody2D>().SetUseAutoMass(true);
  collider_ = &gameObject().AddComponent<PolygonCollider2D>();
  SplitOffPieces();
  RebuildCollider();
}

void DestructibleSprite::OnDestroy() { Registry().erase(registered_); }

void DestructibleSprite::CutAll(StampKind kind, Vector2 center, Vector2 size, float rotationDegrees, LayerMask layers) {
  const std::vector<Vector2> stamp = StampPolygon(kind, center, size, rotationDegrees);
  // Sprites made by this cut are appended and left alone.
  const std::vector<DestructibleSprite*> sprites(Registry().begin(), Registry().end());
  for (DestructibleSprite* sprite : sprites) {
    const GameObject& object = sprite->gameObject();
    if (object.activeInHierarchy() && !object.isDestroyed() && layers.Contains(object.layer())) sprite->Cut(stamp);
  }
}

bool DestructibleSprite::Cut(const std::vector<Vector2>& worldStamp) {
  std::vector<Vector2> local;
  local.reserve(worldStamp.size());
  for (Vector2 point : worldStamp) local.push_back(transform().InverseTransformPoint(point));
  // A cheap box test that spares the polygon cut for sprites the stamp cannot reach.
  if (!Overlaps(BoundsOf(local), shape_.Bounds())) return false;
  if (shape_.Cut(local).Empty()) return false;
  // Nothing is left, so the object goes and neither kind of listener is called.
  if (shape_.Pieces().empty()) {
    gameObject().scene().Destroy(gameObject());
    return true;
  }
  // Listeners run while the shape still holds all its pieces and the collider still has the
  // outline from before the cut.
  for (const auto& listener : onModified) listener();
  SplitOffPieces();
  RebuildCollider();
  return true;
}

void DestructibleSprite::SplitOffPieces() {
  std::vector<TerrainPieceId> pieces = shape_.Pieces();
  if (pieces.size() < 2) return;
  // On equal areas the first piece stays. The choice is made before any Extract call changes the
  // shape.
  const TerrainPieceId kept = *std::max_element(pieces.begin(), pieces.end(), [this](TerrainPieceId a, TerrainPieceId b) {
    return shape_.PieceArea(a) < shape_.PieceArea(b);
  });
  const Rigidbody2D* body = gameObject().GetComponent<Rigidbody2D>();
  std::vector<DestructibleSprite*> made{this};
  for (TerrainPieceId piece : pieces) {
    if (piece == kept) continue;
    GameObject& object = gameObject().scene().CreateObject(gameObject().name, gameObject().parent());
    object.tag = gameObject().tag;
    object.SetLayer(gameObject().layer());
    // The new object has the same parent, so copying the local pose puts the piece exactly where
    // it was.
    object.transform().localPosition = transform().localPosition;
    object.transform().localRotation = transform().localRotation;
    object.transform().localScale = transform().localScale;
    DestructibleSprite& split = object.AddComponent<DestructibleSprite>(shape_.Extract(piece), dynamic_);
    // A split-off piece carries on with the motion of the body it came from instead of starting at
    // rest.
    if (body) {
      if (Rigidbody2D* splitBody = object.GetComponent<Rigidbody2D>()) {
        splitBody->SetVelocity(body->velocity());
        splitBody->SetAngularVelocity(body->angularVelocity());
      }
    }
    made.push_back(&split);
  }
  // This sprite's collider is not rebuilt yet when the listeners run; both callers do that next.
  for (const auto& listener : onSplit) listener(made);
}

void DestructibleSprite::RebuildCollider() {
  const std::vector<TerrainPieceId> pieces = shape_.Pieces();
  // After SplitOffPieces a sprite has one piece: its parts go over without a copy in between.
  if (pieces.size() == 1) {
    collider_->SetConvexPieces(shape_.ConvexParts(pieces[0]));
    return;
  }
  // Several pieces are joined into one flat list of parts; with no piece the collider gets an
  // empty list.
  std::vector<std::vector<Vector2>> parts;
  for (TerrainPieceId piece : pieces)
    for (const auto& part : shape_.ConvexParts(piece)) parts.push_back(part);
  collider_->SetConvexPieces(parts);
}
