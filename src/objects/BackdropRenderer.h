#pragma once
// One of the level backgrounds, drawn over the whole screen behind the level (in pixels, so
// that it stays put while the camera moves): green hills under the day sky, desert dunes at
// sunset, snowy mountains, and a night with moon and stars.

#include "objects/SortingOrders.h"
#include "platform/render/Renderer.h"

class BackdropRenderer : public Renderer {
 public:
  enum class Theme { Meadow, Desert, Snow, Night };
  static constexpr int kThemeCount = 4;

  explicit BackdropRenderer(Theme theme) : theme_(theme) { sortingOrder = SortingOrders::kBackdrop; }

  Theme theme() const { return theme_; }
  void Draw(RenderContext& context) const override;

 private:
  Theme theme_;
};
