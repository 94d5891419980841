#pragma once
// Draws water as one liquid (LiquidSurface). Each frame it asks `gather` for the drops and the
// look, so whatever owns the particles hooks them up with one function. Drawn in world units:
// the object that carries this renderer stays at the origin of the scene.

#include <functional>
#include <vector>

#include "platform/render/LiquidSurface.h"
#include "platform/render/Renderer.h"

class LiquidRenderer : public Renderer {
 public:
  // Appends this frame's drops to `drops` (handed over empty) and sets `look`.
  std::function<void(std::vector<LiquidDrop>& drops, LiquidLook& look)> gather;

  void Draw(RenderContext& context) const override;

 private:
  // Buffers reused from frame to frame.
  mutable std::vector<LiquidDrop> drops_;
  mutable LiquidSurface surface_;
};
