/*
 * Builds liquid surfaces from a few drops and checks them in two ways: as geometry, by measuring
 * the triangles, and as a picture, by reading pixels back from an offscreen context. The geometry
 * tests join a surface's two meshes, derive the outline from edges that belong to one triangle,
 * and compare it with the radius where a lone drop's density falls to the level. The drawing tests
 * use a fixed transform or a scene camera, both at 40 pixels a unit, so expected pixels follow
 * from world positions. Each build replaces the meshes of the one before, so reading and drawing
 * come after it.
 */
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/LiquidRenderer.h"
#include "platform/render/LiquidSurface.h"
#include "platform/render/OffscreenRenderContext.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/GameObject.h"

namespace {

// The first number is the density level that the tests also pass to LoneRadius, and the third is
// the glow. With the glow at zero the mesh ends at the level, so outline and area can be compared
// with the formula.
constexpr LiquidLook kNoGlow{0.2f, 0.2f, 0.0f};
constexpr Color kToxicFill = Color::Hex(0x39D12E);
constexpr Color kToxicStroke = Color::Hex(0xC8FF3A);

// Where a lone drop's density (1 - d²/r²)² meets the level.
float LoneRadius(float radius, float level) { return radius * std::sqrt(1.0f - std::sqrt(level)); }

// Fill and stroke keep their defaults; the drawing tests set them afterwards where the colour
// matters.
LiquidDrop Drop(Vector2 position, float radius = 1.0f) {
  LiquidDrop drop;
  drop.position = position;
  drop.radius = radius;
  return drop;
}

// Both meshes of the surface as one.
LiquidSurface::Mesh Whole(const LiquidSurface& surface) {
  LiquidSurface::Mesh whole = surface.opaque();
  // Taken before the insert, because the second mesh's indices count from its own first vertex:
  // with 4 opaque vertices, its index 0 becomes 4.
  const int base = static_cast<int>(whole.vertices.size());
  const LiquidSurface::Mesh& rest = surface.translucent();
  whole.vertices.insert(whole.vertices.end(), rest.vertices.begin(), rest.vertices.end());
  for (const int index : rest.indices) whole.indices.push_back(base + index);
  return whole;
}

using Point = std::pair<float, float>;
// Pairs have an ordering, so points can be map keys. They compare exactly, without a tolerance, so
// two vertices that differ by one rounding step count as different points.
Point Key(Vector2 p) { return {p.x, p.y}; }

// The mesh's outline: edges that only one triangle has. Triangles meet on exactly equal points,
// except that a run of filled cells meets the cells above and below it along a grid row, so
// edges along a row are split where other points of the mesh lie on them.
struct Outline {
  // Connected groups of outline points. The rim of a hole would count as well, so one loop means
  // one blob without holes.
  int loops = 0;
  bool closed = true;  // every outline point has exactly two outline edges
  std::vector<Vector2> points;
};

Outline OutlineOf(const LiquidSurface& surface) {
  const LiquidSurface::Mesh mesh = Whole(surface);
  const auto& v = mesh.vertices;
  const auto& idx = mesh.indices;
  // Filled before any edge is looked at, since splitting an edge needs every point on its row.
  std::map<float, std::set<float>> rows;  // y to the x of every point on that row
  for (const Vertex& vertex : v) rows[vertex.position.y].insert(vertex.position.x);
  std::map<std::pair<Point, Point>, int> edges;
  for (size_t t = 0; t < idx.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      Point a = Key(v[static_cast<size_t>(idx[t + k])].position);
      Point b = Key(v[static_cast<size_t>(idx[t + (k + 1) % 3])].position);
      // Neighbouring triangles may run along a shared edge in opposite directions; ordering the
      // ends gives both the same key. It also puts the smaller x first, which the walk along a row
      // relies on.
      if (b < a) std::swap(a, b);
      if (a.second != b.second) {
        ++edges[{a, b}];
        continue;
      }
      const auto& row = rows[a.second];
      // With points at x 0, 1 and 2 on the row, an edge from 0 to 2 counts as 0-1 and 1-2, and so
      // matches two shorter edges on the other side. The walk ends because both ends were put in
      // the row above.
      for (auto x = row.find(a.first); *x != b.first; ++x) ++edges[{{*x, a.second}, {*std::next(x), a.second}}];
    }
  std::map<Point, std::vector<Point>> links;
  for (const auto& [edge, count] : edges)
    if (count == 1) {
      // Links go both ways, so each point reached in the fill below already has an entry and the
      // lookup adds nothing to the map being iterated.
      links[edge.first].push_back(edge.second);
      links[edge.second].push_back(edge.first);
    }
  Outline outline;
  std::map<Point, bool> seen;
  for (const auto& [point, next] : links) {
    outline.points.push_back({point.first, point.second});
    // One link is a loose end, and more than two means that outlines touch at this point.
    if (next.size() != 2) outline.closed = false;
    if (seen[point]) continue;
    ++outline.loops;
    // Flood fill with an explicit stack: it marks everything connected to this point, so a loop is
    // counted just once, at its first point in map order.
    std::vector<Point> open{point};
    while (!open.empty()) {
      const Point p = open.back();
      open.pop_back();
      if (seen[p]) continue;
      seen[p] = true;
      for (const Point& q : links[p]) open.push_back(q);
    }
  }
  return outline;
}

// Sums the triangles' areas. The absolute value makes the winding irrelevant, but overlapping
// triangles would count twice, so a close match with the circle also speaks against overlaps.
float Area(const LiquidSurface& surface) {
  float area = 0.0f;
  const LiquidSurface::Mesh mesh = Whole(surface);
  const auto& v = mesh.vertices;
  const auto& idx = mesh.indices;
  for (size_t t = 0; t < idx.size(); t += 3) {
    const Vector2 a = v[static_cast<size_t>(idx[t])].position, b = v[static_cast<size_t>(idx[t + 1])].position,
                  c = v[static_cast<size_t>(idx[t + 2])].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return area;
}

// Returns 0 for an empty list, so an upper limit on the result proves nothing unless the caller
// also checks that there are points.
float FarthestFrom(const std::vector<Vector2>& points, Vector2 center) {
  float farthest = 0.0f;
  for (const Vector2& p : points) farthest = std::max(farthest, (p - center).Magnitude());
  return farthest;
}

}  // namespace

TEST(LiquidSurface, ALoneDropIsOneClosedRoundBlobWhereverItIs) {
  // The second centre is negative and fractional, to show that the shape doesn't depend on where
  // the drop lies.
  for (const Vector2 center : {Vector2{0, 0}, Vector2{123.37f, -45.81f}}) {
    LiquidSurface surface;
    const LiquidDrop drop = Drop(center, 0.3f);
    surface.Build({&drop, 1}, kNoGlow);
    const Outline outline = OutlineOf(surface);
    EXPECT_EQ(outline.loops, 1);
    EXPECT_TRUE(outline.closed);
    const float expected = LoneRadius(0.3f, 0.2f);
    const float cell = 0.3f / LiquidSurface::kSamplesPerRadius;
    for (const Vector2& p : outline.points) EXPECT_NEAR((p - center).Magnitude(), expected, 0.35f * cell);
    // The tolerance of 0.1 r² is about 3% of the circle's area of 3.14 r².
    EXPECT_NEAR(Area(surface), 3.14159f * expected * expected, 0.1f * expected * expected);
  }
}

TEST(LiquidSurface, DropsMergeWhereTheirFieldsBridgeTheGapAndStaySeparateBeyond) {
  const float lone = LoneRadius(1.0f, 0.2f);
  // 2 × 0.74: two lone blobs would just touch; the summed field still bridges a little further.
  const struct {
    // The density half way decides. At gap 1.54 each drop gives (1 - 0.77²)² = 0.17, together
    // 0.34, above the level of 0.2. At 1.75 each gives 0.055, together 0.11, so the blobs part.
    float gap;
    int blobs;
  } cases[] = {{1.0f, 1}, {2.0f * lone + 0.05f, 1}, {1.75f, 2}, {5.0f, 2}};
  for (const auto& c : cases) {
    const LiquidDrop drops[] = {Drop({0, 0}), Drop({c.gap, 0})};
    LiquidSurface surface;
    surface.Build(drops, kNoGlow);
    const Outline outline = OutlineOf(surface);
    EXPECT_EQ(outline.loops, c.blobs) << "gap " << c.gap;
    EXPECT_TRUE(outline.closed) << "gap " << c.gap;
  }
}

TEST(LiquidSurface, NothingToDrawLeavesNoMeshAndNoLeftoverFromTheFrameBefore) {
  LiquidSurface surface;
  surface.Build({}, kNoGlow);
  EXPECT_TRUE(Whole(surface).vertices.empty());

  const LiquidDrop first = Drop({0, 0});
  surface.Build({&first, 1}, kNoGlow);
  // Without a mesh from this build, the check for leftovers below would pass without testing
  // anything.
  ASSERT_FALSE(Whole(surface).indices.empty());
  // Zero radius, negative radius, a position that is not a number, and an infinite radius: each
  // must be skipped without leaving a vertex.
  const LiquidDrop unusable[] = {Drop({1, 1}, 0.0f), Drop({2, 2}, -1.0f), Drop({NAN, 0}), Drop({0, 0}, INFINITY)};
  surface.Build(unusable, kNoGlow);
  EXPECT_TRUE(Whole(surface).vertices.empty());
  EXPECT_TRUE(Whole(surface).indices.empty());

  // The grid is reused: a later frame is exactly what a fresh surface builds.
  const LiquidDrop moved[] = {Drop({0.2f, 0.1f}), Drop({1.2f, 0.4f})};
  surface.Build(moved, kNoGlow);
  LiquidSurface fresh;
  fresh.Build(moved, kNoGlow);
  const LiquidSurface::Mesh reused = Whole(surface), expected = Whole(fresh);
  ASSERT_EQ(reused.vertices.size(), expected.vertices.size());
  // Compared exactly: the same drops must give the same vertices in the same order, whatever the
  // surface held before.
  for (size_t i = 0; i < expected.vertices.size(); ++i) EXPECT_EQ(reused.vertices[i].position, expected.vertices[i].position);
}

TEST(LiquidSurface, DropsAtTheEdgesOfTheGridAndFarApartAreClosed) {
  // Corners of the drops' bounding box, and a spread wide enough to coarsen the grid.
  for (const float spread : {6.0f, 4000.0f}) {
    const LiquidDrop drops[] = {Drop({-spread, -spread}), Drop({spread, -spread}), Drop({-spread, spread}), Drop({spread, spread})};
    LiquidSurface surface;
    surface.Build(drops, kNoGlow);
    const Outline outline = OutlineOf(surface);
    EXPECT_EQ(outline.loops, 4) << spread;
    EXPECT_TRUE(outline.closed) << spread;

    // Seen through a view around one corner, only the drop that reaches into it is built.
    surface.Build(drops, kNoGlow, Rect{{spread + 1.5f, spread}, {2, 2}});
    std::vector<Vector2> points;
    for (const Vertex& v : Whole(surface).vertices) points.push_back(v.position);
    // Also proves that the mesh isn't empty, which the distance check below could not tell. The
    // other drops are at least 12 units away, so any vertex of theirs would break that limit.
    EXPECT_EQ(OutlineOf(surface).loops, 1) << spread;
    EXPECT_LT(FarthestFrom(points, {spread, spread}), 1.0f) << spread;
  }
}

TEST(LiquidSurface, TheGlowReachesFurtherAndFadesOutAsThePulseRises) {
  const LiquidDrop drop = Drop({0, 0});
  float reach[2];
  int i = 0;
  for (const float glow : {0.5f, 1.0f}) {
    LiquidSurface surface;
    surface.Build({&drop, 1}, {0.2f, 0.2f, glow});
    std::vector<Vector2> points;
    const LiquidSurface::Mesh mesh = Whole(surface);
    for (const Vertex& v : mesh.vertices) points.push_back(v.position);
    // The index moves on here, so the loop below reads this round's reach as i - 1.
    reach[i++] = FarthestFrom(points, {0, 0});
    // The outermost ring is fully transparent, so the glow has no hard edge.
    for (const Vertex& v : mesh.vertices)
      if (v.position.Magnitude() > reach[i - 1] - 0.02f) {
        EXPECT_LT(v.color.a, 0.02f);
      }
  }
  // The bare blob ends at 0.74, so even the weaker glow must reach beyond 0.77.
  EXPECT_GT(reach[0], LoneRadius(1.0f, 0.2f) + 0.03f);
  EXPECT_GT(reach[1], reach[0] + 0.05f);
}

namespace {

// Only EXPECT works here, since ASSERT needs a function returning void. The caller therefore has
// to assert the context before using it.
std::unique_ptr<OffscreenRenderContext> Offscreen(int width, int height) {
  std::string error;
  auto context = OffscreenRenderContext::Create(width, height, error);
  EXPECT_TRUE(context) << error;
  return context;
}

// Packs as 0xRRGGBBAA, the layout compared with Pixel, in which opaque black is 0x000000FF. Values
// are clamped first, so a channel can't spill into its neighbour.
uint32_t Rgba(Color c) {
  const auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

// Each channel within `tolerance` of the other.
bool Near(uint32_t a, uint32_t b, int tolerance = 2) {
  // Channels are compared one by one, alpha included: as whole numbers 0x00FF and 0x0100 differ by
  // 1, but their low channels differ by 255.
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
  return true;
}

// 40 pixels a world unit, the world origin at pixel (100, 60), y up.
constexpr float kScale = 40.0f;
const Matrix2D kView{kScale, 0, 0, -kScale, 100, 60};

}  // namespace

TEST(LiquidSurfaceDrawing, FillInsideOutlineAtTheEdgeAndOneRunOfLiquidForAMergedPair) {
  auto context = Offscreen(200, 120);
  ASSERT_TRUE(context);
  context->Clear(Color::Hex(0x000000));
  context->SetTransform(kView);
  LiquidDrop drops[] = {Drop({-0.75f, 0}), Drop({0.75f, 0})};
  for (LiquidDrop& drop : drops) {
    drop.fill = kToxicFill;
    drop.stroke = kToxicStroke;
  }
  LiquidSurface surface;
  surface.Build(drops, kNoGlow);
  surface.Draw(*context);

  // World x -0.75 lands on pixel 100 - 0.75 × 40 = 70, the middle of the left drop.
  EXPECT_TRUE(Near(context->Pixel(70, 60), Rgba(kToxicFill)));
  EXPECT_TRUE(Near(context->Pixel(100, 60), Rgba(kToxicFill)));  // the bridge between them
  // The outline: between densities 0.2 and 0.4, left of the left drop and above it.
  const float outline = (LoneRadius(1.0f, 0.2f) + LoneRadius(1.0f, 0.4f)) * 0.5f * kScale;
  EXPECT_TRUE(Near(context->Pixel(static_cast<int>(70 - outline), 60), Rgba(kToxicStroke)));
  EXPECT_TRUE(Near(context->Pixel(70, static_cast<int>(60 - outline)), Rgba(kToxicStroke)));

  // One run of liquid along the line through both drops, black beyond.
  int runs = 0;
  bool inside = false;
  for (int x = 0; x < 200; ++x) {
    const bool wet = context->Pixel(x, 60) != 0x000000FFu;
    // Counts changes from dry to wet, so a gap between the drops would make it 2.
    runs += wet && !inside ? 1 : 0;
    inside = wet;
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(context->Pixel(100, 100), 0x000000FFu);
}

TEST(LiquidSurfaceDrawing, DropsOfTwoColoursBlendWhereTheyMeet) {
  auto context = Offscreen(200, 120);
  ASSERT_TRUE(context);
  context->Clear(Color::Hex(0x000000));
  context->SetTransform(kView);
  LiquidDrop drops[] = {Drop({-0.6f, 0}), Drop({0.6f, 0})};
  drops[1].fill = kToxicFill;
  LiquidSurface surface;
  surface.Build(drops, kNoGlow);
  surface.Draw(*context);
  const uint32_t middle = context->Pixel(100, 60);
  EXPECT_TRUE(Near(middle, Rgba(drops[0].fill.Lerp(kToxicFill, 0.5f)), 6)) << std::hex << middle;
  // Pixel 76 is the left drop's centre, 1.2 units from the other drop and outside its radius of 1,
  // so no colour mixes in. Pixel 124 mirrors it.
  EXPECT_TRUE(Near(context->Pixel(76, 60), Rgba(drops[0].fill)));
  EXPECT_TRUE(Near(context->Pixel(124, 60), Rgba(kToxicFill)));
}

TEST(LiquidRendererDrawing, GathersTheDropsAfreshEachFrameAndDrawsThemInTheWorld) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.AddComponent<Camera>().orthographicSize = 5.0f;  // 400 pixels for 10 units
  std::vector<LiquidDrop> water{Drop({-2, 0}), Drop({2, 0})};
  GameObject& liquid = scene.CreateObject("Water");
  auto& renderer = liquid.AddComponent<LiquidRenderer>();
  renderer.gather = [&](LiquidLayers& layers) {
    // Has to be a reference, so that the drops land in the layer's own list and not in a copy.
    std::vector<LiquidDrop>& drops = layers.Drops(0, kNoGlow);
    drops.insert(drops.end(), water.begin(), water.end());
  };

  auto context = Offscreen(200, 400);
  ASSERT_TRUE(context);
  SceneRenderer::Draw(scene, *context);
  const uint32_t fill = Rgba(water[0].fill);
  EXPECT_TRUE(Near(context->Pixel(20, 200), fill));
  EXPECT_TRUE(Near(context->Pixel(180, 200), fill));

  // The callback reads the vector anew on each draw. If the layers kept last frame's drops, or the
  // old picture stayed, pixel 180 would still show the fill.
  water.pop_back();
  SceneRenderer::Draw(scene, *context);
  EXPECT_TRUE(Near(context->Pixel(20, 200), fill));
  EXPECT_FALSE(Near(context->Pixel(180, 200), fill));
}

TEST(LiquidRendererDrawing, EachLookIsItsOwnLiquidDrawnInSortingOrder) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.AddComponent<Camera>().orthographicSize = 5.0f;  // 400 pixels for 10 units
  // A green drop over a blue one at the origin, and above and below two pairs of blue
  // drops, one pair of one look and one of two (a thicker cut-off): only drops of one look merge.
  LiquidDrop green = Drop({0, 0});
  green.fill = kToxicFill;
  const LiquidLook thick{0.6f, 0.2f, 0.0f};
  GameObject& liquid = scene.CreateObject("Water");
  auto& renderer = liquid.AddComponent<LiquidRenderer>();
  renderer.gather = [&](LiquidLayers& layers) {
    // Added from the highest sorting number down, so the green drop ends on top only if the number
    // decides and not the order of the calls.
    layers.Drops(2, kNoGlow).push_back(green);
    layers.Drops(1, kNoGlow).push_back(Drop({0, 0}));
    layers.Drops(0, kNoGlow).push_back(Drop({-0.75f, 3}));
    layers.Drops(0, thick).push_back(Drop({0.75f, 3}));
    layers.Drops(0, kNoGlow).push_back(Drop({-0.75f, -3}));
    layers.Drops(0, kNoGlow).push_back(Drop({0.75f, -3}));
  };
  auto context = Offscreen(200, 400);
  ASSERT_TRUE(context);
  SceneRenderer::Draw(scene, *context);
  EXPECT_TRUE(Near(context->Pixel(100, 200), Rgba(kToxicFill))) << "the higher sorting on top";
  // Half way between each pair (40 pixels a unit), where one drop alone does not reach.
  // The camera's background, on the same rows.
  EXPECT_NE(context->Pixel(100, 320), context->Pixel(199, 320)) << "one look: merged";
  // At 0.75 units a single drop has density 0.19, below both cut-offs of 0.2 and 0.6. Two drops
  // sharing a look add up to 0.38 and close the gap.
  EXPECT_EQ(context->Pixel(100, 80), context->Pixel(199, 80)) << "two looks: apart";
}

TEST(LiquidSurfaceDrawing, TheGlowMeetsTheOutlineWithoutAGapAndNeverShowsThroughASeeThroughFill) {
  // Three merged drops, walked outward from their middle along rays in 24 directions.
  for (const float fillAlpha : {1.0f, 0.5f}) {
    SCOPED_TRACE(fillAlpha);
    auto context = Offscreen(200, 120);
    ASSERT_TRUE(context);
    context->Clear(Color::Hex(0x000000));
    context->SetTransform(kView);
    LiquidDrop drops[] = {Drop({-0.5f, 0}), Drop({0.45f, 0.2f}), Drop({0.1f, -0.4f}, 0.8f)};
    for (LiquidDrop& drop : drops) {
      drop.fill = kToxicFill.WithAlpha(fillAlpha);
      drop.stroke = kToxicStroke;
    }
    LiquidSurface surface;
    surface.Build(drops, {0.2f, 0.2f, 1.0f});
    surface.Draw(*context);
    // The reference for the fill as it looks over black, which for the half transparent fill is
    // not the fill colour itself.
    const uint32_t middle = context->Pixel(100, 60);
    for (int ray = 0; ray < 24; ++ray) {
      const float angle = static_cast<float>(ray) * 3.14159265f / 12.0f;
      bool inStroke = false;
      for (float r = 0; r < 55; r += 0.5f) {
        // Sine is subtracted because pixel rows grow downward. Rays stay under 55 pixels, inside
        // the 60 above and below the centre.
        const uint32_t pixel = context->Pixel(static_cast<int>(100 + r * std::cos(angle)), static_cast<int>(60 - r * std::sin(angle)));
        if (Near(pixel, Rgba(kToxicStroke), 24)) {
          inStroke = true;
        } else if (inStroke) {
          // Checks just the first pixel after the stroke, with alpha masked off because the black
          // background is opaque too.
          EXPECT_NE(pixel & 0xFFFFFF00u, 0u) << "background between the outline and the glow, ray " << ray << " at " << r;
          break;
        } else {
          EXPECT_TRUE(Near(pixel, middle, 3)) << std::hex << pixel << " inside the fill, ray " << std::dec << ray << " at " << r;
        }
      }
      // Without this, a ray that never met the stroke would pass unnoticed.
      EXPECT_TRUE(inStroke) << "ray " << ray;
    }
  }
}

TEST(LiquidSurface, AWobbleSwaysTheSurfaceSidewaysAndKeepsItClosed) {
  const LiquidDrop drops[] = {Drop({0, 0}), Drop({0.8f, 0.3f})};
  LiquidSurface still, swaying;
  still.Build(drops, kNoGlow);
  LiquidLook look = kNoGlow;
  look.wobble = 0.05f;
  look.wobblePhase = 1.0f;
  swaying.Build(drops, look);
  const LiquidSurface::Mesh a = Whole(still), b = Whole(swaying);
  // Vertices are compared by index below, so both meshes need the same count.
  ASSERT_EQ(a.vertices.size(), b.vertices.size());
  float moved = 0;
  for (size_t i = 0; i < a.vertices.size(); ++i) {
    EXPECT_EQ(a.vertices[i].position.y, b.vertices[i].position.y);
    EXPECT_LE(std::abs(b.vertices[i].position.x - a.vertices[i].position.x), 0.05f + 1e-6f);
    moved = std::max(moved, std::abs(b.vertices[i].position.x - a.vertices[i].position.x));
  }
  // The upper limit alone would also accept a surface that doesn't move at all.
  EXPECT_GT(moved, 0.04f);
  const Outline outline = OutlineOf(swaying);
  EXPECT_EQ(outline.loops, 1);
  // The outline matches points exactly, so it stays closed only if vertices that share a point are
  // shifted by the same amount.
  EXPECT_TRUE(outline.closed);
}
