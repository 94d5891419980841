#pragma once
// The look of an ice bar: clear blue ice with a bright core and rim, drawn from the ice sprites
// below the bar (its intact ice and any pieces split off it), and the snow it shatters into:
// flakes that spread, sink and fade over a second.

#include <vector>

#include "objects/SortingOrders.h"
#include "platform/Vector2.h"
#include "platform/render/Renderer.h"

class IceBarRenderer : public Renderer {
 public:
  IceBarRenderer() { sortingOrder = SortingOrders::kHazard; }

  void Draw(RenderContext& context) const override;
};

class SnowRenderer : public Renderer {
 public:
  // Flakes start inside `outline` (the object's own units).
  explicit SnowRenderer(const std::vector<Vector2>& outline);

  void OnEnable() override { age_ = 0.0f; }
  void Update() override;
  void Draw(RenderContext& context) const override;

 private:
  struct Flake {
    Vector2 start;
    Vector2 drift;  // units per second
    float radius;
  };
  std::vector<Flake> flakes_;
  float age_ = 0.0f;  // seconds since the snow was shown
};
