#pragma once
// Draws an explosive in its body's box (object units, centred on the object): a wooden crate
// with a yellow warning mark (TNT), a remote charge with its wire and blinking lamp (TNT2), or
// a red gas tank with its valve and a flame mark.

#include "objects/SortingOrders.h"
#include "platform/Vector2.h"
#include "platform/render/Renderer.h"

class ExplosiveRenderer : public Renderer {
 public:
  enum class Look { Crate, RemoteCharge, GasTank };

  // The lamp of a remote charge is lit for the first half of each period, seconds of game time.
  static constexpr double kLampPeriod = 0.8;

  ExplosiveRenderer(Look look, Vector2 boxSize) : look_(look), size_(boxSize) { sortingOrder = SortingOrders::kProp; }

  void Draw(RenderContext& context) const override;

 private:
  void DrawCrate(RenderContext& context) const;
  void DrawRemoteCharge(RenderContext& context) const;
  void DrawGasTank(RenderContext& context) const;

  Look look_;
  Vector2 size_;
};
