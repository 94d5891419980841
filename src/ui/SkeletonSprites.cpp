#include "ui/SkeletonSprites.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "platform/render/SkeletonData.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/ui/Sprite.h"

namespace {

constexpr const char* kSkeleton = "player";
// The longer side of the sprite's natural size, in canvas units: a HUD icon's.
constexpr float kNaturalLongerSide = 112.0f;
// Outlines as a fraction of the picture's longer side.
constexpr float kOutlineFraction = 0.03f;
constexpr float kEdgeFraction = 0.035f;

}  // namespace

const Sprite* SkeletonSprites::Attachment(const std::string& slot, const std::string& name, float degrees) {
  static std::map<std::tuple<std::string, std::string, float>, std::unique_ptr<Sprite>> made;
  const auto key = std::make_tuple(slot, name, degrees);
  if (const auto found = made.find(key); found != made.end()) return found->second.get();

  const SkeletonData::Loaded skeleton = SkeletonData::Load(kSkeleton);
  const SkeletonAttachment* attachment =
      skeleton ? skeleton.data->FindAttachment(0, skeleton.data->FindSlot(slot), name) : nullptr;
  if (!attachment) return nullptr;
  const Matrix2D turn = Matrix2D::FromTrs({0, 0}, degrees, {1.0f, 1.0f});
  const Rect bounds = SkeletonAttachmentBounds(*attachment, turn);
  auto sprite = std::make_unique<Sprite>();
  sprite->name = slot + "/" + name;
  sprite->size = bounds.size * (kNaturalLongerSide / std::max({bounds.size.x, bounds.size.y, 1e-4f}));
  sprite->paint = [data = skeleton.data, attachment, turn, bounds](RenderContext& g, const Rect& rect, Color tint) {
    const float scale = std::min(rect.size.x / std::max(bounds.size.x, 1e-4f), rect.size.y / std::max(bounds.size.y, 1e-4f));
    const Matrix2D place = Matrix2D::FromTrs(rect.center - bounds.center * scale, 0.0f, {scale, scale}) * turn;
    const float longer = std::max(bounds.size.x, bounds.size.y) * scale;
    FigureStyle style;
    style.outlineWidth = longer * kOutlineFraction;
    style.edgeWidth = longer * kEdgeFraction;
    DrawSkeletonAttachment(g, *data, *attachment, place, style, tint);
  };
  return made.emplace(key, std::move(sprite)).first->second.get();
}
