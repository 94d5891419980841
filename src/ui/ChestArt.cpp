#include "ui/ChestArt.h"

#include <algorithm>

#include "economy/SkinAndGunManage.h"
#include "ui/InterfaceArt.h"
#include "ui/SkeletonSprites.h"

namespace ChestArt {
namespace {

constexpr const char* kGunIconSlot = "00/gun";  // where the player skeleton keeps the guns' icons

void PaintKey(RenderContext& g, const Rect& rect, Color tint, Color metal, Color shade) {
  const float s = std::min(rect.size.x, rect.size.y) * 0.5f;
  const Vector2 c = rect.center;
  const Vector2 bow = c + Vector2{-s * 0.45f, s * 0.35f};
  g.FillCircle(bow, s * 0.42f, shade * tint);
  g.FillCircle(bow, s * 0.36f, metal * tint);
  g.FillCircle(bow, s * 0.15f, shade * tint);
  g.DrawLine(bow + Vector2{s * 0.25f, -s * 0.25f}, c + Vector2{s * 0.7f, -s * 0.7f}, s * 0.2f, metal * tint);
  g.DrawLine(c + Vector2{s * 0.42f, -s * 0.42f}, c + Vector2{s * 0.62f, -s * 0.22f}, s * 0.16f, metal * tint);
  g.DrawLine(c + Vector2{s * 0.62f, -s * 0.62f}, c + Vector2{s * 0.82f, -s * 0.42f}, s * 0.16f, metal * tint);
}

// The chest's body; `open` lifts the lid back and shows the glowing inside.
void PaintChest(RenderContext& g, const Rect& rect, Color tint, bool open) {
  const float w = rect.size.x * 0.5f;
  const float h = rect.size.y * 0.5f;
  const Vector2 c = rect.center;
  const Color wood = Color::Hex(0xB5651D) * tint;
  const Color dark = Color::Hex(0x7A3E12) * tint;
  const Color gold = Color::Hex(0xFFC93C) * tint;
  if (open) {
    g.FillRoundedRect({c + Vector2{0, h * 0.55f}, {w * 1.8f, h * 0.55f}}, h * 0.12f, dark);
    g.FillEllipse(c + Vector2{0, h * 0.05f}, {w * 0.8f, h * 0.22f}, 0, Color::Hex(0xFFF3B0) * tint);
  }
  g.FillRoundedRect({c + Vector2{0, -h * 0.3f}, {w * 1.9f, h * 1.1f}}, h * 0.12f, dark);
  g.FillRoundedRect({c + Vector2{0, -h * 0.3f}, {w * 1.76f, h * 0.98f}}, h * 0.1f, wood);
  if (!open) {
    g.FillRoundedRect({c + Vector2{0, h * 0.42f}, {w * 1.9f, h * 0.62f}}, h * 0.2f, dark);
    g.FillRoundedRect({c + Vector2{0, h * 0.42f}, {w * 1.76f, h * 0.5f}}, h * 0.16f, wood);
  }
  for (const float x : {-w * 0.62f, w * 0.62f}) g.FillRect({c + Vector2{x, open ? -h * 0.3f : 0}, {w * 0.2f, open ? h * 1.1f : h * 1.7f}}, gold);
  g.FillRoundedRect({c + Vector2{0, h * 0.1f}, {w * 0.36f, h * 0.42f}}, w * 0.06f, gold);
  g.FillCircle(c + Vector2{0, h * 0.1f}, w * 0.07f, dark);
}

Sprite Make(const char* name, Vector2 size, std::function<void(RenderContext&, const Rect&, Color)> paint) {
  return Sprite{name, size, std::move(paint)};
}

}  // namespace

const Sprite& Key() {
  static const Sprite sprite = Make("key", {100, 100}, [](RenderContext& g, const Rect& r, Color t) {
    PaintKey(g, r, t, Color::Hex(0xFFC93C), Color::Hex(0xB07800));
  });
  return sprite;
}

const Sprite& KeySpent() {
  static const Sprite sprite = Make("key spent", {100, 100}, [](RenderContext& g, const Rect& r, Color t) {
    PaintKey(g, r, t, Color::Hex(0x6B6F8E), Color::Hex(0x43465F));
  });
  return sprite;
}

const Sprite& ChestClosed() {
  static const Sprite sprite =
      Make("chest closed", {260, 220}, [](RenderContext& g, const Rect& r, Color t) { PaintChest(g, r, t, false); });
  return sprite;
}

const Sprite& ChestOpen() {
  static const Sprite sprite =
      Make("chest open", {260, 220}, [](RenderContext& g, const Rect& r, Color t) { PaintChest(g, r, t, true); });
  return sprite;
}

const Sprite& PrizeIcon(const RewardData& prize) {
  if (prize.icon) return *prize.icon;
  switch (prize.type) {
    case RewardType::COIN:
      return InterfaceArt::Coin();
    case RewardType::DRILL:
      return InterfaceArt::Drill();
    case RewardType::GUN:
      if (const SkinData* gun = SkinAndGunManage::Instance ? SkinAndGunManage::Instance->GetGunData(prize.value) : nullptr)
        if (const Sprite* icon = SkeletonSprites::Attachment(kGunIconSlot, gun->icon)) return *icon;
      break;
    case RewardType::SKIN:
      if (const SkinData* skin = SkinAndGunManage::Instance ? SkinAndGunManage::Instance->GetSkinData(prize.value) : nullptr)
        if (const Sprite* figure = SkeletonSprites::Figure(skin->icon)) return *figure;
      break;
  }
  return InterfaceArt::Shop();
}

}  // namespace ChestArt
