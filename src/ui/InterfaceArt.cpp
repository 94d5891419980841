/*
 * Draws the interface's icons and buttons from circles, polygons and strokes. Each public function
 * builds its object on the first call, in a function-local static, and returns the same one
 * afterwards, so callers may keep its address. The painters receive a rectangle and a tint at draw
 * time and take a unit, r or s, from the rectangle, so the shapes scale with it; offsets count y
 * upwards from the centre. Later shapes cover earlier ones, so the order of calls is part of the
 * picture. Round buttons share RoundIcon, which paints the face and hands a smaller unit to a
 * symbol function.
 */
#include "ui/InterfaceArt.h"

#include <cmath>
#include <numbers>

namespace InterfaceArt {
namespace {

using Paint = std::function<void(RenderContext&, const Rect&, Color)>;

// The size is the sprite's own; the painter still works from whatever rectangle it is given when
// drawn.
Sprite Make(const char* name, Vector2 size, Paint paint) { return Sprite{name, size, std::move(paint)}; }

// Points of a star centred at `c` with outer radius `r`.
std::vector<Vector2> StarPoints(Vector2 c, float r) {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    // Starts at 90 degrees, the top point, and steps by 36. Even points lie on the outer radius
    // and odd ones at 0.45 of it: with r = 100, the point at 90 degrees is 100 away from the
    // centre and the one at 126 degrees is 45 away.
    const float angle = std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 5;
    const float radius = i % 2 == 0 ? r : r * 0.45f;
    points.push_back({c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)});
  }
  return points;
}

void PaintCoin(RenderContext& g, const Rect& rect, Color tint, bool used) {
  // Half the shorter side keeps the coin round and inside a rectangle that is not square.
  const float r = std::min(rect.size.x, rect.size.y) * 0.5f;
  const Color rim = used ? Color::Hex(0x8A8A8A) : Color::Hex(0xD98E04);
  const Color face = used ? Color::Hex(0xB8B8B8) : Color::Hex(0xFFC93C);
  g.FillCircle(rect.center, r, rim * tint);
  g.FillCircle(rect.center, r * 0.8f, face * tint);
  g.DrawRing(rect.center, r * 0.6f, r * 0.1f, rim * tint);
  // A slanted highlight at the upper left; its own alpha of 0.6 is combined with the tint, so it
  // fades with the coin.
  g.FillEllipse(rect.center + Vector2{-r * 0.3f, r * 0.35f}, {r * 0.22f, r * 0.12f}, 30.0f,
                Color{1, 1, 1, 0.6f} * tint);
  // The tick goes on last, over the greyed coin, and reaches from 0.45r left of the centre to 0.5r
  // right of it.
  if (used) {
    const Color tick = Color::Hex(0x3DBE5A) * tint;
    g.DrawPolyline({rect.center + Vector2{-r * 0.45f, 0}, rect.center + Vector2{-r * 0.1f, -r * 0.35f},
                    rect.center + Vector2{r * 0.5f, r * 0.4f}},
                   r * 0.22f, tick, false);
  }
}

// A round button face with a symbol drawn by `symbol` in white.
Paint RoundIcon(Color face, std::function<void(RenderContext&, Vector2, float, Color)> symbol) {
  // Captures by value, because the returned painter is kept in a sprite and runs long after this
  // call's arguments are gone.
  return [face, symbol](RenderContext& g, const Rect& rect, Color tint) {
    const float r = std::min(rect.size.x, rect.size.y) * 0.5f;
    // The darker disc sits lower and shows as a rim under the face. At 130 units r is 65: the
    // disc's bottom is at -70.2 and the face's at -61.1, leaving 9.1 units of rim, while at the
    // top the face (61.1) covers the disc (59.8).
    g.FillCircle(rect.center + Vector2{0, -r * 0.08f}, r, (face * Color{0.7f, 0.7f, 0.7f, 1}) * tint);
    g.FillCircle(rect.center, r * 0.94f, face * tint);
    g.FillEllipse(rect.center + Vector2{0, r * 0.45f}, {r * 0.6f, r * 0.25f}, 0, Color{1, 1, 1, 0.18f} * tint);
    // Symbols get 0.55r as their unit, 35.75 for a 130-unit button. The face ends at 0.94r, so a
    // symbol stays on it up to about 1.7 units from the centre.
    symbol(g, rect.center, r * 0.55f, Color{1, 1, 1, 1} * tint);
  };
}

}  // namespace

const Sprite& Coin() {
  static const Sprite sprite = Make("coin", {96, 96}, [](RenderContext& g, const Rect& r, Color t) { PaintCoin(g, r, t, false); });
  return sprite;
}

const Sprite& UsedOffer() {
  static const Sprite sprite = Make("used offer", {96, 96}, [](RenderContext& g, const Rect& r, Color t) { PaintCoin(g, r, t, true); });
  return sprite;
}

const Sprite& Star() {
  static const Sprite sprite = Make("star", {200, 200}, [](RenderContext& g, const Rect& rect, Color t) {
    const float r = std::min(rect.size.x, rect.size.y) * 0.5f;
    // The back star is lowered, so its edge is wider below than above. With r = 100 its top point
    // is at 94 against the front star's 92, while the lower points are at about -87 against -74.
    g.FillPolygon(StarPoints(rect.center + Vector2{0, -r * 0.06f}, r), Color::Hex(0xE08A00) * t);
    g.FillPolygon(StarPoints(rect.center, r * 0.92f), Color::Hex(0xFFD23F) * t);
    g.FillPolygon(StarPoints(rect.center + Vector2{0, r * 0.08f}, r * 0.5f), Color::Hex(0xFFE98A) * t);
  });
  return sprite;
}

const Sprite& EmptyStar() {
  static const Sprite sprite = Make("empty star", {200, 200}, [](RenderContext& g, const Rect& rect, Color t) {
    // Uses the same unit and outline as Star, so at equal sizes an empty star's outer points reach
    // as far from its centre as a full one's.
    const float r = std::min(rect.size.x, rect.size.y) * 0.5f;
    g.FillPolygon(StarPoints(rect.center, r), Color::Hex(0x3A3F63) * t);
    g.FillPolygon(StarPoints(rect.center, r * 0.8f), Color::Hex(0x555B86) * t);
  });
  return sprite;
}

const Sprite& Drill() {
  static const Sprite sprite = Make("drill", {120, 120}, [](RenderContext& g, const Rect& rect, Color t) {
    const float s = std::min(rect.size.x, rect.size.y) * 0.5f;
    const Vector2 c = rect.center;
    // The body spans -0.8s to -0.1s, and the cone below starts exactly where it ends.
    g.FillRoundedRect({c + Vector2{-s * 0.45f, 0}, {s * 0.7f, s * 0.8f}}, s * 0.15f, Color::Hex(0x2F80ED) * t);
    g.FillConvex({c + Vector2{-s * 0.1f, s * 0.45f}, c + Vector2{-s * 0.1f, -s * 0.45f}, c + Vector2{s * 0.95f, 0}},
                 Color::Hex(0xC9D3DD) * t);
    for (int i = 0; i < 3; ++i) {
      const float x = -s * 0.02f + i * s * 0.3f;
      // The groove's upper end follows the cone, which narrows to nothing over its length of
      // 1.05s; 0.42 against the cone's 0.45 keeps that end just under the edge. With s = 60 the
      // three heights are about 23.3, 16.1 and 8.9.
      const float h = s * 0.42f * (1.0f - (x + s * 0.1f) / (s * 1.05f));
      g.DrawLine(c + Vector2{x, h}, c + Vector2{x + s * 0.15f, -h}, s * 0.07f, Color::Hex(0x7D8A96) * t);
    }
  });
  return sprite;
}

const Sprite& Rocket() {
  static const Sprite sprite = Make("rocket", {160, 80}, [](RenderContext& g, const Rect& rect, Color t) {
    // The drawing is laid out two units wide and one high, so both sides limit the unit: 160 by 80
    // gives s = 80.
    const float s = std::min(rect.size.x * 0.5f, rect.size.y);
    const Vector2 c = rect.center;
    g.FillConvex({c + Vector2{-s * 0.95f, 0}, c + Vector2{-s * 0.55f, s * 0.22f}, c + Vector2{-s * 0.55f, -s * 0.22f}},
                 Color::Hex(0xFFB020) * t);  // flame
    g.FillConvex({c + Vector2{-s * 0.6f, s * 0.18f}, c + Vector2{-s * 0.75f, s * 0.42f}, c + Vector2{-s * 0.3f, s * 0.18f}},
                 Color::Hex(0xD63E3E) * t);
    g.FillConvex({c + Vector2{-s * 0.6f, -s * 0.18f}, c + Vector2{-s * 0.75f, -s * 0.42f}, c + Vector2{-s * 0.3f, -s * 0.18f}},
                 Color::Hex(0xD63E3E) * t);
    // Painted after the flame and fins to hide their inner edges: the flame's base at -0.55s lies
    // inside the body, which starts at -0.6s, and the fin roots at 0.18s lie inside its half
    // height of 0.2s.
    g.FillRoundedRect({c + Vector2{-s * 0.05f, 0}, {s * 1.1f, s * 0.4f}}, s * 0.15f, Color::Hex(0xEDEFF2) * t);
    g.FillConvex({c + Vector2{s * 0.5f, s * 0.2f}, c + Vector2{s * 0.9f, 0}, c + Vector2{s * 0.5f, -s * 0.2f}},
                 Color::Hex(0xD63E3E) * t);
    g.FillCircle(c + Vector2{s * 0.2f, 0}, s * 0.1f, Color::Hex(0x4FA3F7) * t);
  });
  return sprite;
}

const Sprite& ShotIcon() {
  static const Sprite sprite = Make("shot", {56, 112}, [](RenderContext& g, const Rect& rect, Color t) {
    const float s = std::min(rect.size.x, rect.size.y * 0.5f) * 0.5f;  // half the body's width
    const Vector2 c = rect.center;
    const Color edge = Color::Hex(0x1B1B3A) * t;
    // Draws the whole silhouette, enlarged by `grow` in total, so half of it appears on either
    // side. It captures by reference, which holds because it is used only within this call.
    const auto body = [&](float grow, Color colour) {
      g.FillRoundedRect({c + Vector2{0, -s * 0.2f}, {s * 1.2f + grow, s * 2.6f + grow}}, s * 0.4f, colour);
      // The tip rises by the full `grow`, not half: the nose's sides are steep, and half would
      // make the outline much thinner near the tip than at the base.
      g.FillConvex({c + Vector2{-s * 0.6f - grow * 0.5f, s * 1.0f}, c + Vector2{0, s * 1.95f + grow},
                    c + Vector2{s * 0.6f + grow * 0.5f, s * 1.0f}},
                   colour);
      // Only the outer fin corners move with `grow`; the root at the body's side stays, since the
      // enlarged body already covers it.
      g.FillConvex({c + Vector2{-s * 0.6f, -s * 0.6f}, c + Vector2{-s * 1.0f - grow * 0.5f, -s * 1.7f - grow * 0.5f},
                    c + Vector2{-s * 0.6f, -s * 1.5f - grow * 0.5f}},
                   colour);
      g.FillConvex({c + Vector2{s * 0.6f, -s * 0.6f}, c + Vector2{s * 0.6f, -s * 1.5f - grow * 0.5f},
                    c + Vector2{s * 1.0f + grow * 0.5f, -s * 1.7f - grow * 0.5f}},
                   colour);
    };
    // The enlarged dark shape must come first; the plain one then covers all but its border. With
    // s = 28 the border is 4.9 units at the sides.
    body(s * 0.35f, edge);
    body(0.0f, Color::Hex(0xEDEFF2) * t);
    // Repeats the nose triangle of the body with no growth, so the red covers it exactly and the
    // dark border stays visible.
    g.FillConvex({c + Vector2{-s * 0.6f, s * 1.0f}, c + Vector2{0, s * 1.95f}, c + Vector2{s * 0.6f, s * 1.0f}},
                 Color::Hex(0xD63E3E) * t);
    g.FillCircle(c + Vector2{0, s * 0.3f}, s * 0.28f, Color::Hex(0x4FA3F7) * t);
    // As wide as the body, with its lower edge at -1.5s, where the body ends.
    g.FillRect({c + Vector2{0, -s * 1.35f}, {s * 1.2f, s * 0.3f}}, Color::Hex(0xD63E3E) * t);
  });
  return sprite;
}

static void PaintVideo(RenderContext& g, const Rect& rect, Color t, bool used) {
  const float s = std::min(rect.size.x, rect.size.y) * 0.5f;
  const Vector2 c = rect.center;
  // Only the camera's colour depends on `used`; the white play triangle is the same in both
  // versions.
  const Color body = used ? Color::Hex(0x9A9A9A) : Color::Hex(0xFF4D6D);
  g.FillRoundedRect({c + Vector2{-s * 0.15f, 0}, {s * 1.3f, s * 1.0f}}, s * 0.2f, body * t);
  // The lens starts at 0.45s, a little inside the body's right edge at 0.5s, so no gap shows
  // between them.
  g.FillConvex({c + Vector2{s * 0.45f, s * 0.15f}, c + Vector2{s * 0.95f, s * 0.45f}, c + Vector2{s * 0.95f, -s * 0.45f},
                c + Vector2{s * 0.45f, -s * 0.15f}},
               body * t);
  g.FillConvex({c + Vector2{-s * 0.4f, s * 0.28f}, c + Vector2{-s * 0.4f, -s * 0.28f}, c + Vector2{s * 0.1f, 0}},
               Color{1, 1, 1, 1} * t);
}

const Sprite& Video() {
  static const Sprite sprite = Make("video", {110, 110}, [](RenderContext& g, const Rect& r, Color t) { PaintVideo(g, r, t, false); });
  return sprite;
}

const Sprite& VideoUsed() {
  static const Sprite sprite = Make("video used", {110, 110}, [](RenderContext& g, const Rect& r, Color t) { PaintVideo(g, r, t, true); });
  return sprite;
}

const Sprite& Home() {
  static const Sprite sprite = Make("home", {130, 130}, RoundIcon(Color::Hex(0x4FA3F7), [](RenderContext& g, Vector2 c, float s, Color w) {
    g.FillConvex({c + Vector2{-s, 0}, c + Vector2{0, s * 0.9f}, c + Vector2{s, 0}}, w);
    // The walls run from 0 down to -0.9s, so their top edge meets the base of the roof.
    g.FillRect({c + Vector2{0, -s * 0.45f}, {s * 1.3f, s * 0.9f}}, w);
  }));
  return sprite;
}

const Sprite& Replay() {
  static const Sprite sprite = Make("replay", {130, 130}, RoundIcon(Color::Hex(0xFFA726), [](RenderContext& g, Vector2 c, float s, Color w) {
    std::vector<Vector2> arc;
    for (int i = 0; i <= 16; ++i) {
      // Seventeen points run from 60 to 330 degrees in steps of 16.875, leaving a quarter circle
      // open at the right.
      const float a = (60.0f + i * 270.0f / 16) * std::numbers::pi_v<float> / 180.0f;
      arc.push_back(c + Vector2{std::cos(a), std::sin(a)} * (s * 0.7f));
    }
    g.DrawPolyline(arc, s * 0.25f, w, false);
    // The arrowhead is placed around the arc's first point, at 60 degrees, which is 0.35s right of
    // the centre and about 0.61s above it.
    const Vector2 tip = arc.front();
    g.FillConvex({tip + Vector2{-s * 0.4f, s * 0.15f}, tip + Vector2{s * 0.3f, s * 0.35f}, tip + Vector2{s * 0.1f, -s * 0.35f}}, w);
  }));
  return sprite;
}

const Sprite& Next() {
  static const Sprite sprite = Make("next", {130, 130}, RoundIcon(Color::Hex(0x43C35E), [](RenderContext& g, Vector2 c, float s, Color w) {
    // Reaches further right than left because a triangle's weight lies near its base: its middle
    // comes out at about -0.07s, so it looks centred.
    g.FillConvex({c + Vector2{-s * 0.5f, s * 0.7f}, c + Vector2{-s * 0.5f, -s * 0.7f}, c + Vector2{s * 0.8f, 0}}, w);
  }));
  return sprite;
}

const Sprite& Skip() {
  static const Sprite sprite = Make("skip", {130, 130}, RoundIcon(Color::Hex(0xAB63E8), [](RenderContext& g, Vector2 c, float s, Color w) {
    g.FillConvex({c + Vector2{-s * 0.8f, s * 0.6f}, c + Vector2{-s * 0.8f, -s * 0.6f}, c + Vector2{0, 0}}, w);
    // Starts 0.05s before the first triangle's point, and its own point at 0.75s runs into the
    // bar, whose left edge is at 0.73s, so the three parts join.
    g.FillConvex({c + Vector2{-s * 0.05f, s * 0.6f}, c + Vector2{-s * 0.05f, -s * 0.6f}, c + Vector2{s * 0.75f, 0}}, w);
    g.FillRect({c + Vector2{s * 0.82f, 0}, {s * 0.18f, s * 1.2f}}, w);
  }));
  return sprite;
}

const Sprite& Settings() {
  static const Sprite sprite = Make("settings", {130, 130}, RoundIcon(Color::Hex(0x78909C), [](RenderContext& g, Vector2 c, float s, Color w) {
    for (int i = 0; i < 8; ++i) {
      const float a = i * std::numbers::pi_v<float> / 4;
      // The teeth are small discs centred at 0.72s, reaching out to 0.92s; the large disc drawn
      // next covers their inner parts.
      g.FillCircle(c + Vector2{std::cos(a), std::sin(a)} * (s * 0.72f), s * 0.2f, w, 12);
    }
    g.FillCircle(c, s * 0.7f, w);
    // The hole is painted, not cut out, so its colour has to match the face colour passed to
    // RoundIcon above.
    g.FillCircle(c, s * 0.3f, Color::Hex(0x78909C));
  }));
  return sprite;
}

const Sprite& Shop() {
  static const Sprite sprite = Make("shop", {130, 130}, RoundIcon(Color::Hex(0xEC407A), [](RenderContext& g, Vector2 c, float s, Color w) {
    g.FillConvex({c + Vector2{-s * 0.75f, s * 0.35f}, c + Vector2{s * 0.75f, s * 0.35f}, c + Vector2{s * 0.55f, -s * 0.7f},
                  c + Vector2{-s * 0.55f, -s * 0.7f}},
                 w);
    // The ring's lower part falls on the bag, which has the same colour and a top edge at 0.35s,
    // so the upper half reads as the handle.
    g.DrawRing(c + Vector2{0, s * 0.4f}, s * 0.4f, s * 0.14f, w, 20);
  }));
  return sprite;
}

const Sprite& Levels() {
  static const Sprite sprite = Make("levels", {130, 130}, RoundIcon(Color::Hex(0x26A69A), [](RenderContext& g, Vector2 c, float s, Color w) {
    // Column and row become offsets of 0.45s either way, with row 0 on top. The centres are 0.9s
    // apart and the squares 0.7s wide, which leaves a gap of 0.2s.
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 2; ++col)
        g.FillRoundedRect({c + Vector2{(col - 0.5f) * s * 0.9f, (0.5f - row) * s * 0.9f}, {s * 0.7f, s * 0.7f}}, s * 0.15f, w);
  }));
  return sprite;
}

const Sprite& Gift() {
  static const Sprite sprite = Make("gift", {130, 130}, RoundIcon(Color::Hex(0xFF7043), [](RenderContext& g, Vector2 c, float s, Color w) {
    // Multiplied by the symbol colour, which is white times the tint, so the ribbon follows the
    // button's tint.
    const Color ribbon = Color::Hex(0xC62828) * w;
    g.FillEllipse(c + Vector2{-s * 0.3f, s * 0.72f}, {s * 0.3f, s * 0.18f}, 25.0f, w);
    g.FillEllipse(c + Vector2{s * 0.3f, s * 0.72f}, {s * 0.3f, s * 0.18f}, -25.0f, w);
    g.FillRect({c + Vector2{0, -s * 0.25f}, {s * 1.4f, s * 0.95f}}, w);
    // The lid's lower edge at 0.205s overlaps the box, whose top is at 0.225s. The ribbon is
    // painted after both so that it runs across them.
    g.FillRect({c + Vector2{0, s * 0.38f}, {s * 1.6f, s * 0.35f}}, w);
    g.FillRect({c + Vector2{0, -s * 0.05f}, {s * 0.28f, s * 1.35f}}, ribbon);
    g.FillCircle(c + Vector2{0, s * 0.62f}, s * 0.14f, ribbon);
  }));
  return sprite;
}

const Sprite& Close() {
  static const Sprite sprite = Make("close", {130, 130}, RoundIcon(Color::Hex(0xE5484D), [](RenderContext& g, Vector2 c, float s, Color w) {
    g.DrawLine(c + Vector2{-s * 0.6f, -s * 0.6f}, c + Vector2{s * 0.6f, s * 0.6f}, s * 0.32f, w);
    g.DrawLine(c + Vector2{-s * 0.6f, s * 0.6f}, c + Vector2{s * 0.6f, -s * 0.6f}, s * 0.32f, w);
  }));
  return sprite;
}

const Sprite& Tick() {
  static const Sprite sprite = Make("tick", {100, 100}, RoundIcon(Color::Hex(0x43C35E), [](RenderContext& g, Vector2 c, float s, Color w) {
    g.DrawPolyline({c + Vector2{-s * 0.65f, 0}, c + Vector2{-s * 0.15f, -s * 0.5f}, c + Vector2{s * 0.7f, s * 0.5f}}, s * 0.3f, w,
                   false);
  }));
  return sprite;
}

const Sprite& Hand() {
  static const Sprite sprite = Make("hand", {160, 200}, [](RenderContext& g, const Rect& rect, Color t) {
    // The unit comes from the width alone, so the height must be at least 1.15 times the width for
    // the hand to fit. At 160 by 200 s is 80: the fingertip is at 92 and the palm's bottom at -88,
    // within 100 either way.
    const float s = rect.size.x * 0.5f;
    const Vector2 c = rect.center;
    const Color skin = Color::Hex(0xFFE0C2) * t;
    const Color line = Color::Hex(0x5D4037) * t;
    g.FillRoundedRect({c + Vector2{0, -s * 0.45f}, {s * 1.3f, s * 1.3f}}, s * 0.4f, line);
    g.FillRoundedRect({c + Vector2{0, -s * 0.45f}, {s * 1.18f, s * 1.18f}}, s * 0.35f, skin);
    // The finger follows the finished palm, so its outline shows across the palm's top. The tip
    // lies 0.2s left of the centre, which matters when aiming the hand at something.
    g.FillRoundedRect({c + Vector2{-s * 0.2f, s * 0.55f}, {s * 0.42f, s * 1.2f}}, s * 0.2f, line);
    g.FillRoundedRect({c + Vector2{-s * 0.2f, s * 0.55f}, {s * 0.3f, s * 1.1f}}, s * 0.15f, skin);
  });
  return sprite;
}

static void PaintOfferButton(RenderContext& g, const Rect& rect, Color t, bool used) {
  const float radius = rect.size.y * 0.35f;
  const Color base = used ? Color::Hex(0x8C8C8C) : Color::Hex(0x2EAD4B);
  const Color top = used ? Color::Hex(0xB0B0B0) : Color::Hex(0x4CD964);
  // The drop is a fixed 8 units and does not scale, so the base shows below the given rectangle at
  // any button size.
  g.FillRoundedRect({rect.center + Vector2{0, -8}, rect.size}, radius, base * t);
  g.FillRoundedRect(rect, radius, top * t);
  // The gloss stays in the upper half: on a 170-unit height it is 51 high and centred 37.4 up,
  // from 11.9 to 62.9, below the top edge at 85.
  g.FillRoundedRect({rect.center + Vector2{0, rect.size.y * 0.22f}, {rect.size.x * 0.86f, rect.size.y * 0.3f}}, radius * 0.5f,
                    Color{1, 1, 1, 0.2f} * t);
}

const Sprite& OfferButton() {
  static const Sprite sprite = Make("offer button", {520, 170}, [](RenderContext& g, const Rect& r, Color t) { PaintOfferButton(g, r, t, false); });
  return sprite;
}

const Sprite& OfferButtonUsed() {
  static const Sprite sprite = Make("offer button used", {520, 170}, [](RenderContext& g, const Rect& r, Color t) { PaintOfferButton(g, r, t, true); });
  return sprite;
}

const SpriteAsset& TextIcons() {
  // Calling the two functions builds their sprites if needed, and their addresses stay valid
  // because both are statics.
  static const SpriteAsset icons{&Coin(), &UsedOffer()};
  return icons;
}

}  // namespace InterfaceArt
