#include "player/RocketRenderer.h"

#include <cmath>

#include "platform/render/RenderContext.h"
#include "platform/scene/Time.h"

void RocketRenderer::Draw(RenderContext& context) const {
  // The flame flickers with game time, so a paused game holds it still.
  const float flicker = 0.85f + 0.15f * std::sin(static_cast<float>(Time::time()) * 47.0f);
  const float y = 0.08f;
  context.FillEllipse({-0.35f * flicker, y}, {0.75f * flicker, 0.3f}, 0.0f, Color::Hex(0xFF6A1A, 0.85f), 20);
  context.FillEllipse({-0.15f * flicker, y}, {0.5f * flicker, 0.2f}, 0.0f, Color::Hex(0xFFC233), 18);
  context.FillEllipse({0.0f, y}, {0.3f, 0.12f}, 0.0f, Color::Hex(0xFFF6D0), 16);

  const Color outline = Color::Hex(0x3A1E1E);
  const Color red = Color::Hex(0xE8412E);
  const Color white = Color::Hex(0xF6F4EE);
  const std::vector<Vector2> upperFin{{0.15f, y + 0.2f}, {0.75f, y + 0.2f}, {0.35f, y + 0.55f}, {0.05f, y + 0.55f}};
  const std::vector<Vector2> lowerFin{{0.15f, y - 0.2f}, {0.75f, y - 0.2f}, {0.35f, y - 0.55f}, {0.05f, y - 0.55f}};
  for (const auto* fin : {&upperFin, &lowerFin}) {
    context.FillConvex(*fin, red);
    context.DrawPolyline(*fin, 0.07f, outline, true);
  }
  const std::vector<Vector2> body{{0.15f, y - 0.26f}, {1.65f, y - 0.26f}, {1.65f, y + 0.26f}, {0.15f, y + 0.26f}};
  context.FillConvex(body, white);
  context.FillRect({{0.32f, y}, {0.2f, 0.52f}}, Color::Hex(0xC9C4B8));
  const std::vector<Vector2> nose{{1.65f, y - 0.26f}, {2.0f, y - 0.2f}, {2.3f, y}, {2.0f, y + 0.2f}, {1.65f, y + 0.26f}};
  context.FillConvex(nose, red);
  std::vector<Vector2> hull{{0.15f, y - 0.26f}, {1.65f, y - 0.26f}, {2.0f, y - 0.2f}, {2.3f, y},
                            {2.0f, y + 0.2f}, {1.65f, y + 0.26f}, {0.15f, y + 0.26f}};
  context.DrawPolyline(hull, 0.07f, outline, true);
  context.FillCircle({1.2f, y}, 0.15f, Color::Hex(0x2E6FB7), 16);
  context.DrawRing({1.2f, y}, 0.15f, 0.05f, outline, 16);
  context.FillCircle({1.15f, y + 0.05f}, 0.05f, Color::Hex(0xBFE3FF), 10);
}
