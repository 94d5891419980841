/*
 * Draws a flickering three-layer flame with the rocket's picture on top. The constructor loads the
 * player skeleton once and selects a first picture, and SetPicture later swaps it by name. Should
 * the skeleton fail to load, SetPicture does nothing and Draw shows the flame alone.
 */
#include "player/RocketRenderer.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SkeletonData.h"
#include "platform/scene/Time.h"

namespace {
constexpr const char* kPictureSlot = "bullet";
constexpr const char* kFirstPicture = "rocketBazooka";
// Outlines in the rocket's units, which are about 14 times the character's.
constexpr FigureStyle kRocketStyle{0.07f, 0.5f, 0.05f, Color::Hex(0x3A1E1E)};
}  // namespace

RocketRenderer::RocketRenderer() : style_(kRocketStyle) {
  sortingOrder = SortingOrders::kRocket;
  const SkeletonData::Loaded skeleton = SkeletonData::Load("player");
  if (!skeleton) {
    Log::Error("rocket picture: {}", skeleton.error);
    return;
  }
  pictures_ = skeleton.data;
  SetPicture(kFirstPicture);
}

void RocketRenderer::SetPicture(const std::string& name) {
  if (!pictures_) return;
  const SkeletonAttachment* found = pictures_->FindAttachment(0, pictures_->FindSlot(kPictureSlot), name);
  if (!found) {
    Log::Warning("rocket picture \"{}\" is not in the player skeleton's slot \"{}\"", name, kPictureSlot);
    return;
  }
  // Points into the data that pictures_ shares ownership of, so it stays valid only while that
  // skeleton is held.
  picture_ = found;
  pictureName_ = name;
}

void RocketRenderer::Draw(RenderContext& context) const {
  // The flame flickers with game time, so a paused game holds it still.
  const float flicker = 0.85f + 0.15f * std::sin(static_cast<float>(Time::time()) * 47.0f);
  const float y = 0.08f;
  // The flicker runs from 0.70 to 1.00 and scales centre and length together: at 0.70 this ellipse
  // is 0.525 long, centred at x -0.245.
  context.FillEllipse({-0.35f * flicker, y}, {0.75f * flicker, 0.3f}, 0.0f, Color::Hex(0xFF6A1A, 0.85f), 20);
  context.FillEllipse({-0.15f * flicker, y}, {0.5f * flicker, 0.2f}, 0.0f, Color::Hex(0xFFC233), 18);
  context.FillEllipse({0.0f, y}, {0.3f, 0.12f}, 0.0f, Color::Hex(0xFFF6D0), 16);
  if (picture_) DrawSkeletonAttachment(context, *pictures_, *picture_, Matrix2D{}, style_);
}
