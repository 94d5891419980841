/*
 * Paints one of four themed backdrops across the whole target, from back to front, so later layers
 * cover earlier ones. The helpers take positions as fractions of the width and height and turn
 * them into pixels, which lets the picture follow the screen size. Y grows downwards, so a smaller
 * fraction is higher up. Draw picks the layers and colours by theme.
 */
#include "objects/BackdropRenderer.h"

#include <cmath>
#include <vector>

#include "platform/render/RenderContext.h"

namespace {

// The crest line has one point more than this, 49, so that both screen edges get one.
constexpr int kHillSteps = 48;

// A sky from `top` at the top edge to `bottom` at the bottom edge.
void Sky(RenderContext& context, Color top, Color bottom) {
  const float width = static_cast<float>(context.pixelWidth());
  const float height = static_cast<float>(context.pixelHeight());
  // Two triangles that share the corners 1 and 2. The colours sit on the corners, and blending
  // between them makes the gradient.
  context.DrawTriangles({{{0, 0}, top, {}}, {{width, 0}, top, {}}, {{0, height}, bottom, {}}, {{width, height}, bottom, {}}},
                        {0, 1, 2, 2, 1, 3});
}

// A band of rolling hills from the bottom edge up to `level` (a fraction of the height from
// the top), `waves` crests across, each `rise` (of the height) high.
void Hills(RenderContext& context, Color color, float level, float rise, float waves, float phase) {
  const float width = static_cast<float>(context.pixelWidth());
  const float height = static_cast<float>(context.pixelHeight());
  // Starts with the bottom right and bottom left corners, then follows the crest from left to
  // right. In this order the outline closes down the right edge without crossing itself.
  std::vector<Vector2> outline{{width, height}, {0, height}};
  for (int i = 0; i <= kHillSteps; ++i) {
    const float t = static_cast<float>(i) / kHillSteps;
    // Moves the sine from -1..1 to 0..1, so the edge stays between level and level - rise: with
    // 0.72 and 0.06 it runs from 0.72 up to 0.66 of the height. The factor is a full turn in
    // radians, so phase is a fraction of one wave.
    const float crest = 0.5f + 0.5f * std::sin((t * waves + phase) * 6.2831853f);
    outline.push_back({t * width, height * (level - rise * crest)});
  }
  context.FillPolygon(outline, color);
}

// Peaks as triangles with white caps; each is (x, top, half width) as fractions of the screen.
void Mountains(RenderContext& context, Color rock, Color snow) {
  const float width = static_cast<float>(context.pixelWidth());
  const float height = static_cast<float>(context.pixelHeight());
  struct Peak {
    float x, top, halfWidth;
  };
  // The outer peaks reach past the screen on purpose of their widths: the first spans 0.15 - 0.3 =
  // -0.15 to 0.45, the last 0.64 to 1.2.
  constexpr Peak kPeaks[] = {{0.15f, 0.42f, 0.3f}, {0.55f, 0.36f, 0.35f}, {0.92f, 0.45f, 0.28f}};
  const float foot = 0.72f;
  for (const Peak& peak : kPeaks) {
    const Vector2 top{peak.x * width, peak.top * height};
    const Vector2 left{(peak.x - peak.halfWidth) * width, foot * height};
    const Vector2 right{(peak.x + peak.halfWidth) * width, foot * height};
    context.FillConvex({left, right, top}, rock);
    const float cap = 0.28f;
    // Both lower corners lie 28% of the way down the slopes, so the cap follows the sides of the
    // rock. The first peak is 0.3 high and its snow reaches 0.084 below the top. Drawn after the
    // rock, or it would be hidden.
    context.FillConvex({top + (left - top) * cap, top + (right - top) * cap, top}, snow);
  }
}

void Stars(RenderContext& context) {
  const float width = static_cast<float>(context.pixelWidth());
  const float height = static_cast<float>(context.pixelHeight());
  constexpr Vector2 kStars[] = {{0.08f, 0.07f}, {0.22f, 0.16f}, {0.35f, 0.05f}, {0.47f, 0.21f}, {0.63f, 0.1f},
                                {0.71f, 0.27f}, {0.86f, 0.06f}, {0.93f, 0.19f}, {0.14f, 0.3f},  {0.55f, 0.33f}};
  // The radius depends on the width alone, so the stars stay round on any aspect ratio: 6 pixels
  // at a width of 1000.
  for (const Vector2 star : kStars)
    context.FillCircle({star.x * width, star.y * height}, width * 0.006f, Color::Hex(0xFFF8DC, 0.9f), 8);
}

}  // namespace

void BackdropRenderer::Draw(RenderContext& context) const {
  // The helpers work out pixel positions themselves, so the transform is set to its default before
  // they draw.
  context.SetTransform({});
  const float width = static_cast<float>(context.pixelWidth());
  const float height = static_cast<float>(context.pixelHeight());
  switch (theme_) {
    case Theme::Meadow:  // the day sky behind stays
      Hills(context, Color::Hex(0xA9DDB8, 0.8f), 0.72f, 0.06f, 1.3f, 0.1f);
      // The nearer band sits lower and has its own wave count and phase, so the two crest lines do
      // not run in parallel.
      Hills(context, Color::Hex(0x7CC48F, 0.8f), 0.8f, 0.05f, 2.1f, 0.6f);
      break;
    case Theme::Desert:
      Sky(context, Color::Hex(0xF58E4C), Color::Hex(0xFFE3A8));
      context.FillCircle({width * 0.72f, height * 0.3f}, width * 0.12f, Color::Hex(0xFFF1B8, 0.9f));
      Hills(context, Color::Hex(0xEFC27A), 0.74f, 0.05f, 1.1f, 0.3f);
      Hills(context, Color::Hex(0xDDA35C), 0.82f, 0.04f, 1.7f, 0.8f);
      break;
    case Theme::Snow:
      Sky(context, Color::Hex(0x8FBFE3), Color::Hex(0xEEF7FF));
      Mountains(context, Color::Hex(0x9AA9BC), Color::Hex(0xFFFFFF));
      Hills(context, Color::Hex(0xDCE8F2), 0.8f, 0.04f, 1.6f, 0.2f);
      break;
    case Theme::Night:
      Sky(context, Color::Hex(0x101A33), Color::Hex(0x3A4C7A));
      Stars(context);
      context.FillCircle({width * 0.78f, height * 0.14f}, width * 0.07f, Color::Hex(0xF4F1D0));
      // A dark disc over the moon, shifted right by 0.03 of the width and slightly up, leaves a
      // crescent on the lower left. It has to follow the moon and uses a colour close to the night
      // sky.
      context.FillCircle({width * 0.81f, height * 0.125f}, width * 0.06f, Color::Hex(0x15203D));
      Hills(context, Color::Hex(0x24345A), 0.76f, 0.06f, 1.4f, 0.5f);
      break;
  }
}
