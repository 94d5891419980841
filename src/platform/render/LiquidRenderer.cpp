/*
 * Collects the frame's drops into layers by sorting and look, then builds and draws one surface
 * per layer, limited to the visible area. Layers past used_ are leftovers kept for their buffers.
 */
#include "platform/render/LiquidRenderer.h"

#include <algorithm>

#include "platform/render/RenderContext.h"

// Fill the returned list before asking for another: a new layer can reallocate layers_ and leave
// the reference dangling.
std::vector<LiquidDrop>& LiquidLayers::Drops(int sorting, const LiquidLook& look) {
  for (size_t i = 0; i < used_; ++i)
    if (layers_[i].sorting == sorting && layers_[i].look == look) return layers_[i].drops;
  if (used_ == layers_.size()) layers_.emplace_back();
  Layer& layer = layers_[used_++];
  layer.sorting = sorting;
  layer.look = look;
  return layer.drops;
}

void LiquidLayers::Clear() {
  for (size_t i = 0; i < used_; ++i) layers_[i].drops.clear();
  used_ = 0;
}

void LiquidRenderer::Draw(RenderContext& context) const {
  if (!gather) return;
  layers_.Clear();
  gather(layers_);
  // Only what the view shows: water that has run far off screen costs nothing.
  const Matrix2D toWorld = context.transform().Inverse();
  const float width = static_cast<float>(context.pixelWidth()), height = static_cast<float>(context.pixelHeight());
  // All four corners are mapped because, in a rotated view, two opposite ones would not bound the
  // screen.
  Vector2 low = toWorld.Apply({0, 0}), high = low;
  for (const Vector2 corner : {Vector2{width, 0}, Vector2{0, height}, Vector2{width, height}}) {
    const Vector2 p = toWorld.Apply(corner);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  const Rect visible{(low + high) * 0.5f, high - low};

  order_.clear();
  for (const LiquidLayers::Layer& layer : layers_.layers()) order_.push_back(&layer);
  // Stable, so layers of equal sorting keep the order in which gather first asked for them.
  std::stable_sort(order_.begin(), order_.end(), [](const auto* a, const auto* b) { return a->sorting < b->sorting; });
  if (surfaces_.size() < order_.size()) surfaces_.resize(order_.size());
  for (size_t i = 0; i < order_.size(); ++i) {
    surfaces_[i].Build(order_[i]->drops, order_[i]->look, visible);
    surfaces_[i].Draw(context);
  }
}
