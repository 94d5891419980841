#include "player/CameraFraming.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTag.h"
#include "platform/scene/Transform.h"

namespace CameraFraming {

namespace {
// Share of the screen's height between the strips, and where the band's top is (from the centre).
float FreeShare(float canvasHeight) { return std::max(0.1f, 1.0f - (kHudTopStrip + kHudBottomBand) / canvasHeight); }
float BandTopFromCentre(float canvasHeight) { return kHudBottomBand / canvasHeight - 0.5f; }

Bounds2D FromCorners(Vector2 low, Vector2 high) { return {(low + high) * 0.5f, high - low}; }

Bounds2D Union(const Bounds2D& a, const Bounds2D& b) {
  return FromCorners({std::min(a.min().x, b.min().x), std::min(a.min().y, b.min().y)},
                     {std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y)});
}

bool IsTerrain(const GameObject& object) { return object.tag == ObjectTag::Ground || object.tag == ObjectTag::Unbreakable; }
}  // namespace

View Fit(const Bounds2D& content, float aspect, float canvasHeight, float smallestSize) {
  const float free = FreeShare(canvasHeight);
  const float size = std::max({smallestSize, content.size.x / (2.0f * aspect), content.size.y / (2.0f * free)});
  // The content's bottom on the band's top; what is left over goes to the sky above it.
  const float centreY = content.min().y - BandTopFromCentre(canvasHeight) * 2.0f * size;
  return {{content.center.x, centreY}, size};
}

Bounds2D Shown(const View& view, float aspect) { return {view.centre, {2.0f * view.size * aspect, 2.0f * view.size}}; }

Bounds2D Free(const View& view, float aspect, float canvasHeight) {
  const Bounds2D shown = Shown(view, aspect);
  const float unitsPerCanvas = shown.size.y / canvasHeight;
  return FromCorners({shown.min().x, shown.min().y + kHudBottomBand * unitsPerCanvas},
                     {shown.max().x, shown.max().y - kHudTopStrip * unitsPerCanvas});
}

Bounds2D LevelContent(const GameObject& level, const GameObject* player) {
  std::vector<Collider2D*> colliders;
  level.GetComponentsInChildren(colliders);
  std::vector<Bounds2D> boxes;
  float groundBottom = std::numeric_limits<float>::max();
  for (const Collider2D* collider : colliders)
    if (IsTerrain(collider->gameObject())) groundBottom = std::min(groundBottom, collider->bounds().min().y);
  for (const Collider2D* collider : colliders) {
    Bounds2D box = collider->bounds();
    // The ground under the level runs on below the screen: only its top strip matters.
    if (IsTerrain(collider->gameObject()) && box.min().y <= groundBottom + 1e-3f)
      box = FromCorners({box.min().x, std::max(box.min().y, box.max().y - kGroundDepth)}, box.max());
    boxes.push_back(box);
  }
  if (player) {
    // The player was only just put in place and has not been simulated there: its colliders
    // give its size, its position where its feet are.
    std::vector<Collider2D*> own;
    player->GetComponentsInChildren(own);
    if (!own.empty()) {
      Bounds2D body = own.front()->bounds();
      for (const Collider2D* collider : own) body = Union(body, collider->bounds());
      const Vector2 feet = player->transform().position();
      boxes.push_back({feet + Vector2{0.0f, body.size.y * 0.5f}, body.size});
    }
  }
  if (boxes.empty()) return {};
  Bounds2D all = boxes.front();
  for (const Bounds2D& box : boxes) all = Union(all, box);
  return all;
}

}  // namespace CameraFraming
