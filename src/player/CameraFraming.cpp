#include "player/CameraFraming.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ObjectTag.h"

namespace CameraFraming {

namespace {
// Share of the screen's height between the strips, and where the band's top is (from the centre).
float FreeShare(float canvasHeight) { return std::max(0.1f, 1.0f - (kHudTopStrip + kHudBottomBand) / canvasHeight); }
float BandTopFromCentre(float canvasHeight) { return kHudBottomBand / canvasHeight - 0.5f; }

Bounds2D FromCorners(Vector2 low, Vector2 high) { return {(low + high) * 0.5f, high - low}; }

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
  if (player) player->GetComponentsInChildren(colliders);
  if (colliders.empty()) return {};
  float groundBottom = colliders.front()->bounds().min().y;
  for (const Collider2D* collider : colliders)
    if (IsTerrain(collider->gameObject())) groundBottom = std::min(groundBottom, collider->bounds().min().y);
  Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 high = low * -1.0f;
  for (const Collider2D* collider : colliders) {
    const Bounds2D box = collider->bounds();
    Vector2 bottom = box.min();
    // The ground under the level runs on below the screen: only its top strip matters.
    if (IsTerrain(collider->gameObject()) && box.min().y <= groundBottom + 1e-3f)
      bottom.y = std::max(bottom.y, box.max().y - kGroundDepth);
    low = {std::min(low.x, bottom.x), std::min(low.y, bottom.y)};
    high = {std::max(high.x, box.max().x), std::max(high.y, box.max().y)};
  }
  return FromCorners(low, high);
}

}  // namespace CameraFraming
