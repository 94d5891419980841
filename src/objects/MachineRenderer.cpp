/*
 * Draws one of five machine looks from plain shapes, with nearly all sizes taken as fractions of
 * the box so that a look scales with its object. Draw rejects an empty box and passes control to
 * the function for the current look. Shapes are painted back to front, so the order of calls
 * decides what covers what. Line widths are fixed in object units and do not scale.
 */
#include "objects/MachineRenderer.h"

#include <algorithm>
#include <cmath>

namespace {
const Color kOutline = Color::Hex(0x22262B);
const Color kHousing = Color::Hex(0x3B4148);
const Color kHousingLight = Color::Hex(0x5A636D);
const Color kSteel = Color::Hex(0x8C96A0);
const Color kSteelDark = Color::Hex(0x6A737C);
const Color kWarning = Color::Hex(0xF2C230);
constexpr float kLine = 0.04f;

// Runs counter-clockwise from the bottom left; callers close the outline themselves.
std::vector<Vector2> Corners(const Rect& r) {
  return {{r.left(), r.bottom()}, {r.right(), r.bottom()}, {r.right(), r.top()}, {r.left(), r.top()}};
}

// Yellow and black slanted stripes filling `band`.
void WarningStripes(RenderContext& context, const Rect& band) {
  context.FillRect(band, kOutline);
  // The lower bound keeps the loop below advancing, and limits the number of stripes, when the
  // band is very thin.
  const float step = std::max(band.size.y, 0.1f);
  // Starts one band height to the left so that the slanted stripes also cover the left end. For a
  // band 1 wide and 0.2 high centred on 0, the step is 0.2 and stripes begin at -0.7, -0.3, 0.1
  // and so on.
  for (float x = band.left() - band.size.y; x < band.right(); x += 2 * step) {
    std::vector<Vector2> stripe{{x, band.bottom()}, {x + step, band.bottom()}, {x + step + band.size.y, band.top()},
                                {x + band.size.y, band.top()}};
    // Cuts the stripes off at the band's ends; only x can stick out, as the y values are the
    // band's own.
    for (Vector2& p : stripe) p.x = std::clamp(p.x, band.left(), band.right());
    context.FillConvex(stripe, kWarning);
  }
}
}  // namespace

void MachineRenderer::Draw(RenderContext& context) const {
  if (box_.size.x <= 0.0f || box_.size.y <= 0.0f) return;
  switch (look_) {
    case Look::LaserEmitter: DrawEmitter(context); break;
    case Look::ButtonRaised: DrawButton(context, false); break;
    case Look::ButtonPressed: DrawButton(context, true); break;
    case Look::DoorPanel: DrawDoor(context); break;
    case Look::Doorway: DrawDoorway(context); break;
  }
}

void MachineRenderer::DrawEmitter(RenderContext& context) const {
  const Rect& b = box_;
  const float corner = b.size.y * 0.25f;
  context.FillRoundedRect(b, corner, kOutline);
  // Smaller by one line width on each side, which leaves the dark shape below visible as an
  // outline.
  const Rect inner{b.center, b.size - Vector2{kLine * 2, kLine * 2}};
  context.FillRoundedRect(inner, corner * 0.8f, kHousing);
  context.FillRect({{inner.center.x, inner.top() - inner.size.y * 0.18f}, {inner.size.x * 0.8f, inner.size.y * 0.22f}},
                   kHousingLight);
  // The lens at the front, glowing red.
  const Vector2 lens{b.right() - b.size.y * 0.05f, b.center.y};
  // The lens sticks out of the box at the front. At a height of 0.45 its centre is 0.0225 inside
  // the right edge and its radius is 0.135, so it reaches 0.1125 beyond.
  const float radius = b.size.y * 0.3f;
  context.FillCircle(lens, radius * 1.9f, Color::Hex(0xFF2A2A, 0.25f));
  context.FillCircle(lens, radius + kLine, kOutline);
  context.FillCircle(lens, radius, Color::Hex(0xE02020));
  context.FillCircle(lens + Vector2{-radius * 0.3f, radius * 0.3f}, radius * 0.35f, Color::Hex(0xFFB0B0));
}

void MachineRenderer::DrawButton(RenderContext& context, bool pressed) const {
  const Rect& b = box_;
  const float baseHeight = b.size.y * 0.35f;
  const Rect base{{b.center.x, b.bottom() + baseHeight / 2}, {b.size.x, baseHeight}};
  // A raised cap fills the box above the base, a pressed one leaves only a strip. For a box 1 high
  // the base takes 0.35 and the cap 0.65 or 0.12.
  const float capHeight = pressed ? b.size.y * 0.12f : b.size.y - baseHeight;
  const Rect cap{{b.center.x, base.top() + capHeight / 2}, {b.size.x * 0.72f, capHeight}};
  const Color capColor = pressed ? Color::Hex(0x4FA84A) : Color::Hex(0xE0402F);
  context.FillRoundedRect({cap.center, cap.size + Vector2{kLine * 2, kLine * 2}}, capHeight * 0.4f, kOutline);
  context.FillRoundedRect(cap, capHeight * 0.35f, capColor);
  if (!pressed)
    context.FillRect({{cap.center.x, cap.top() - capHeight * 0.25f}, {cap.size.x * 0.7f, capHeight * 0.18f}},
                     Color::Hex(0xFF8A70));
  // Painted after the cap, so the base hides the lower edge of the cap's outline.
  context.FillRect(base, kHousing);
  context.FillRect({{base.center.x, base.top() - baseHeight * 0.2f}, {base.size.x, baseHeight * 0.25f}}, kHousingLight);
  context.DrawPolyline(Corners(base), kLine, kOutline, true);
}

void MachineRenderer::DrawDoor(RenderContext& context) const {
  const Rect& b = box_;
  context.FillRect(b, kSteel);
  // Vertical grooves along a tall door, horizontal ones along a wide one.
  const bool tall = b.size.y >= b.size.x;
  // The side the grooves are spread across; two of them split it into thirds.
  const float length = tall ? b.size.x : b.size.y;
  for (int i = 1; i < 3; ++i) {
    const float t = static_cast<float>(i) / 3.0f;
    if (tall)
      context.DrawLine({b.left() + length * t, b.bottom()}, {b.left() + length * t, b.top()}, kLine, kSteelDark);
    else
      context.DrawLine({b.left(), b.bottom() + length * t}, {b.right(), b.bottom() + length * t}, kLine, kSteelDark);
  }
  // 15% of the long side, but no more than 0.22: a door 1 long gets 0.15, one 3 long gets 0.22
  // instead of 0.45.
  const float band = std::min(0.22f, (tall ? b.size.y : b.size.x) * 0.15f);
  if (tall) {
    WarningStripes(context, {{b.center.x, b.top() - band / 2}, {b.size.x, band}});
    WarningStripes(context, {{b.center.x, b.bottom() + band / 2}, {b.size.x, band}});
  } else {
    // A wide door has one band through its middle instead of one at each end.
    WarningStripes(context, {{b.center.x, b.center.y}, {b.size.x, band}});
  }
  context.DrawPolyline(Corners(b), kLine * 1.5f, kOutline, true);
}

void MachineRenderer::DrawDoorway(RenderContext& context) const {
  const Rect& b = box_;
  context.FillRect(b, Color::Hex(0x1E2228, 0.35f));
  // Corner brackets mark where the door will close.
  const float arm = std::min(b.size.x, b.size.y) * 0.3f;
  const Vector2 corners[] = {{b.left(), b.bottom()}, {b.right(), b.bottom()}, {b.right(), b.top()}, {b.left(), b.top()}};
  for (const Vector2 c : corners) {
    // The signs point from each corner into the box, so one expression serves all four brackets.
    // In a box 2 by 1 each arm is 0.3 long.
    const float sx = c.x < b.center.x ? 1.0f : -1.0f;
    const float sy = c.y < b.center.y ? 1.0f : -1.0f;
    context.DrawPolyline({{c.x + sx * arm, c.y}, c, {c.x, c.y + sy * arm}}, kLine * 1.5f, kWarning, false);
  }
}
