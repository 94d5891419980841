/*
 * Turns parts of the player skeleton, or a whole posed figure, into sprites that draw themselves
 * as vector shapes. Each request is looked up in a cache first; on a miss the skeleton is loaded,
 * the shapes are measured, and a paint function is stored that fits them into whatever rectangle
 * it is given. Outline widths follow the fitted size, so a picture looks alike at different sizes.
 */
#include "ui/SkeletonSprites.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkeletonData.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/ui/Sprite.h"

namespace {

constexpr const char* kSkeleton = "player";
// Outlines as a fraction of the picture's longer side.
constexpr float kOutlineFraction = 0.03f;
constexpr float kEdgeFraction = 0.035f;
// A figure's outlines, thinner: it is a picture of many small shapes.
constexpr float kFigureOutlineFraction = 0.012f;
constexpr float kFigureEdgeFraction = 0.016f;
constexpr const char* kFigureAnimation = "Idle";

// Places a picture whose shapes fill `bounds` into `rect`, centred, keeping its shape.
Matrix2D FitInto(const Rect& rect, const Rect& bounds, float& longer) {
  // The smaller ratio wins so that both sides fit: bounds of 50x50 in a 200x100 rectangle give
  // min(4, 2) = 2, and `longer` becomes 100. The floor of 1e-4 avoids dividing by zero for empty
  // bounds.
  const float scale = std::min(rect.size.x / std::max(bounds.size.x, 1e-4f), rect.size.y / std::max(bounds.size.y, 1e-4f));
  longer = std::max(bounds.size.x, bounds.size.y) * scale;
  return Matrix2D::FromTrs(rect.center - bounds.center * scale, 0.0f, {scale, scale});
}

// Scales the bounds until their longer side is `longerSide`: 50x100 with 112 gives 56x112.
Vector2 NaturalSize(const Rect& bounds, float longerSide) {
  return bounds.size * (longerSide / std::max({bounds.size.x, bounds.size.y, 1e-4f}));
}

}  // namespace

const Sprite* SkeletonSprites::Attachment(const std::string& slot, const std::string& name, float degrees,
                                          float naturalSide) {
  // Angle and size are part of the key, so the same attachment at another angle is a separate
  // sprite. The map owns the sprites through pointers, so addresses already handed out stay valid
  // as it grows.
  static std::map<std::tuple<std::string, std::string, float, float>, std::unique_ptr<Sprite>> made;
  const auto key = std::make_tuple(slot, name, degrees, naturalSide);
  if (const auto found = made.find(key); found != made.end()) return found->second.get();

  const SkeletonData::Loaded skeleton = SkeletonData::Load(kSkeleton);
  const SkeletonAttachment* attachment =
      skeleton ? skeleton.data->FindAttachment(0, skeleton.data->FindSlot(slot), name) : nullptr;
  // A miss is not stored, so the next call looks it up again.
  if (!attachment) return nullptr;
  const Matrix2D turn = Matrix2D::FromTrs({0, 0}, degrees, {1.0f, 1.0f});
  const Rect bounds = SkeletonAttachmentBounds(*attachment, turn);
  auto sprite = std::make_unique<Sprite>();
  sprite->name = slot + "/" + name;
  sprite->size = NaturalSize(bounds, naturalSide);
  // Capturing `data` keeps the skeleton that `attachment` points into.
  sprite->paint = [data = skeleton.data, attachment, turn, bounds](RenderContext& g, const Rect& rect, Color tint) {
    float longer = 0.0f;
    // The turn applies first, then the fit, matching `bounds`, which were measured on the turned
    // shape.
    const Matrix2D place = FitInto(rect, bounds, longer) * turn;
    FigureStyle style;
    style.outlineWidth = longer * kOutlineFraction;
    style.edgeWidth = longer * kEdgeFraction;
    DrawSkeletonAttachment(g, *data, *attachment, place, style, tint);
  };
  return made.emplace(key, std::move(sprite)).first->second.get();
}

const Sprite* SkeletonSprites::Figure(const std::string& skin, float naturalSide) {
  static std::map<std::pair<std::string, float>, std::unique_ptr<Sprite>> made;
  const auto key = std::make_pair(skin, naturalSide);
  if (const auto found = made.find(key); found != made.end()) return found->second.get();

  const SkeletonData::Loaded skeleton = SkeletonData::Load(kSkeleton);
  if (!skeleton || skeleton.data->FindSkin(skin) < 0) return nullptr;
  SkeletonAnimation figure(skeleton.data);
  figure.SetSkin(skin);
  figure.SetAnimation(0, kFigureAnimation, false);
  figure.Advance(0.0);  // the animation's first keys
  // The pose points into the skeleton's data, which the sprite keeps.
  std::vector<SlotPose> pose = figure.Pose();
  const Rect bounds = SkeletonPoseBounds(pose, Matrix2D{});
  auto sprite = std::make_unique<Sprite>();
  sprite->name = "figure/" + skin;
  sprite->size = NaturalSize(bounds, naturalSide);
  sprite->paint = [data = skeleton.data, pose = std::move(pose), bounds](RenderContext& g, const Rect& rect, Color tint) {
    // The dark edge goes round the shapes: room for it, and its soft rim, inside the rectangle.
    float longer = 0.0f;
    // This first fit only serves to find `longer`; its matrix is dropped. For square bounds in a
    // 100x100 rectangle the edge is 1.6, so the second fit gets 95.2x95.2, which leaves 2.4 free
    // on each side.
    FitInto(rect, bounds, longer);
    const float edge = longer * kFigureEdgeFraction;
    const Matrix2D place = FitInto({rect.center, rect.size - Vector2{3.0f * edge, 3.0f * edge}}, bounds, longer);
    FigureStyle style;
    style.outlineWidth = longer * kFigureOutlineFraction;
    style.edgeWidth = longer * kFigureEdgeFraction;
    DrawSkeletonPose(g, pose, place, style, tint);
  };
  return made.emplace(key, std::move(sprite)).first->second.get();
}
