#pragma once
// Draws water as liquids (LiquidSurface), one per look: drops of one look merge into one
// surface, and the liquids are drawn in order of their sorting. Each frame it asks `gather` for
// the drops, so whatever owns the particles hooks them up with one function. Drawn in world
// units: the object that carries this renderer stays at the origin of the scene.

#include <functional>
#include <vector>

#include "platform/render/LiquidSurface.h"
#include "platform/render/Renderer.h"

// This frame's drops, sorted by look. Buffers are kept from frame to frame.
class LiquidLayers {
 public:
  struct Layer {
    int sorting = 0;
    LiquidLook look;
    std::vector<LiquidDrop> drops;
  };

  // Where to add the drops of this sorting and look.
  std::vector<LiquidDrop>& Drops(int sorting, const LiquidLook& look);
  void Clear();
  // The layers of this frame, in the order they were first asked for.
  std::span<const Layer> layers() const { return {layers_.data(), used_}; }

 private:
  std::vector<Layer> layers_;
  size_t used_ = 0;
};

class LiquidRenderer : public Renderer {
 public:
  std::function<void(LiquidLayers& layers)> gather;

  void Draw(RenderContext& context) const override;

 private:
  // Buffers reused from frame to frame.
  mutable LiquidLayers layers_;
  mutable std::vector<const LiquidLayers::Layer*> order_;
  mutable std::vector<LiquidSurface> surfaces_;
};
