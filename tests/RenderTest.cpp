/*
 * Checks drawing by painting into offscreen contexts and reading the pixels back, from triangles
 * and blending up to whole shipped levels and the screenshot command run as a process of its own.
 * Small scenes are built in a TestWorld; shipped levels go through Preview, whose manual clock and
 * seeded random source make a run repeatable. Pixels read as 0xRRGGBBAA with y growing downwards,
 * while world and label y grows upwards, so tests that call a renderer's Draw directly first set a
 * transform that flips y. Where edges or blending may vary a little, checks use tolerances or
 * pixel counts instead of exact values.
 */
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "effects/BaseEffect.h"
#include "objects/GameLevelObjects.h"
#include "objects/TerrainRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenRenderContext.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkeletonData.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIRect.h"
#include "player/BulletController.h"
#include "player/ExternalObjectManage.h"
#include "player/PlayerController.h"
#include "ui/MainScene.h"
#include "ui/PlayingPanel.h"

namespace {

// The shoelace formula: `j` trails `i` by one and starts at the last point, so the closing edge is
// included. Taking the absolute value makes the result the same for either winding.
float PolygonArea(const std::vector<Vector2>& points) {
  float twice = 0.0f;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) twice += points[j].x * points[i].y - points[i].x * points[j].y;
  return std::abs(twice) * 0.5f;
}

// Positive when a, b, c run counter-clockwise with y upwards: (0,0), (1,0), (0,1) gives 0.5, and
// swapping two corners gives -0.5.
float SignedTriangleArea(Vector2 a, Vector2 b, Vector2 c) { return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f; }

// On failure this records the error and returns null, but does not stop the test, so callers must
// check the pointer before they use it.
std::unique_ptr<OffscreenRenderContext> Offscreen(int width, int height) {
  std::string error;
  auto context = OffscreenRenderContext::Create(width, height, error);
  EXPECT_TRUE(context) << error;
  return context;
}

// Only exact matches count; a pixel blended at an edge is left out.
int CountPixels(const OffscreenRenderContext& context, uint32_t rgba) {
  int count = 0;
  for (int y = 0; y < context.pixelHeight(); ++y)
    for (int x = 0; x < context.pixelWidth(); ++x) count += context.Pixel(x, y) == rgba ? 1 : 0;
  return count;
}

// Fills a square of `half` units around its object's origin.
class SquareRenderer : public Renderer {
 public:
  SquareRenderer(Color fill, int order, float halfSize = 0.25f) : color(fill), half(halfSize) { sortingOrder = order; }
  Color color;
  float half;
  // A Rect is given by its centre and its full size, hence twice `half`; the default of 0.25 gives
  // a square half a unit wide.
  void Draw(RenderContext& context) const override { context.FillRect({{0, 0}, {half * 2, half * 2}}, color); }
};

}  // namespace

TEST(EarClipping, ConcavePolygonsAreCoveredExactlyByCounterClockwiseTriangles) {
  const std::vector<std::vector<Vector2>> polygons{
      {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}},                          // an L
      {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {4, 1}, {4, 0}},                          // the same L, clockwise
      {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},  // a comb
      {{0, 0}, {2, 1}, {4, 0}, {2, 4}},                                          // an arrow head with a reflex corner
  };
  for (const auto& polygon : polygons) {
    const std::vector<int> triangles = RenderContext::Triangulate(polygon);
    // A simple polygon of n corners splits into n - 2 triangles with three indices each: the L has
    // 6 corners, so 4 triangles and 12 indices.
    ASSERT_EQ(triangles.size(), (polygon.size() - 2) * 3);
    float covered = 0.0f;
    for (size_t i = 0; i < triangles.size(); i += 3) {
      const float area = SignedTriangleArea(polygon[triangles[i]], polygon[triangles[i + 1]], polygon[triangles[i + 2]]);
      // This holds for the clockwise L too, so the winding of the input must not carry over to the
      // triangles.
      EXPECT_GT(area, 0.0f) << "triangle " << i / 3 << " is flipped or flat";
      covered += area;
    }
    // A triangle laid across a notch would push the sum above the polygon's own area, which is 6
    // for the L.
    EXPECT_NEAR(covered, PolygonArea(polygon), 1e-4f);
  }
}

TEST(EarClipping, FilledConcavePolygonPaintsItsAreaAndNotTheNotch) {
  auto context = Offscreen(100, 100);
  ASSERT_TRUE(context);
  context->Clear(Color::Hex(0x000000));
  // An L of 10-pixel units in pixel space: 40x10 foot and 10x30 stem, 700 pixels.
  context->FillPolygon({{10, 90}, {50, 90}, {50, 80}, {20, 80}, {20, 50}, {10, 50}}, Color::Hex(0xFF0000));
  const uint32_t red = 0xFF0000FF;
  // The margin of 40 leaves room for pixels along the outline, which may be blended or fall to
  // either side.
  EXPECT_NEAR(CountPixels(*context, red), 700, 40);
  EXPECT_EQ(context->Pixel(15, 60), red);  // the stem
  EXPECT_EQ(context->Pixel(45, 85), red);  // the foot
  EXPECT_NE(context->Pixel(40, 60), red);  // the notch between them stays empty
}

TEST(Blending, SeeThroughColoursBlendBeforeAndAfterOpaqueOnes) {
  auto context = Offscreen(100, 100);
  ASSERT_TRUE(context);
  context->Clear(Color::Hex(0x000000));
  // Bands 40 pixels wide with slanted ends (SDL draws axis-aligned rectangles another way).
  const auto band = [&](float left, Color color) {
    // Starting at 10, 30 and 50, the bands overlap by 20 pixels: blue alone shows at 10 to 30, red
    // at 30 to 50, green over red at 50 to 70 and green over black at 70 to 90. The samples below
    // take one point from each range.
    context->FillConvex({{left, 10}, {left + 40, 0}, {left + 40, 100}, {left, 90}}, color);
  };
  band(10, Color::Hex(0x0000FF, 0.5f));  // see-through blue
  band(30, Color::Hex(0xFF0000));        // opaque red over part of it
  band(50, Color::Hex(0x00FF00, 0.5f));  // see-through green over the red
  // Compares red, green and blue and skips alpha, the lowest byte. Half of 255 is not a whole
  // number, so a difference of up to 2 per channel is accepted.
  const auto near = [](uint32_t pixel, uint32_t expected) {
    for (int shift = 8; shift < 32; shift += 8)
      if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 2) return false;
    return true;
  };
  EXPECT_TRUE(near(context->Pixel(20, 50), 0x000080FF)) << std::hex << context->Pixel(20, 50);
  EXPECT_EQ(context->Pixel(40, 50), 0xFF0000FFu) << "the opaque colour covers";
  // Half green over opaque red keeps half of the red, which shows that colours are blended in the
  // order they were drawn.
  EXPECT_TRUE(near(context->Pixel(60, 50), 0x808000FF)) << std::hex << context->Pixel(60, 50);
  EXPECT_TRUE(near(context->Pixel(85, 50), 0x008000FF)) << std::hex << context->Pixel(85, 50);
}

TEST(RenderTarget, DrawsIntoItsTextureWhichIsThenDrawnLikeAnyOther) {
  auto context = Offscreen(64, 64);
  ASSERT_TRUE(context);
  const TextureId target = context->CreateRenderTarget(16, 16);
  ASSERT_TRUE(target);
  context->Clear(Color::Hex(0x0000FF));
  // Until EndRenderTarget the context's size and drawing belong to the target, so coordinates are
  // in its own 16 by 16 pixels.
  ASSERT_TRUE(context->BeginRenderTarget(target));
  EXPECT_EQ(context->pixelWidth(), 16);
  // The refused call must leave the first target in use, as the fill below still has to land in
  // it.
  EXPECT_FALSE(context->BeginRenderTarget(target)) << "targets do not nest";
  context->FillRect({{4, 8}, {8, 16}}, Color::Hex(0xFF0000));  // the left half of the target
  context->EndRenderTarget();
  EXPECT_EQ(context->pixelWidth(), 64);
  // The red fill covers (2, 2) in the target, so drawing that leaked to the screen would show at
  // this pixel.
  EXPECT_EQ(context->Pixel(2, 2), 0x0000FFFFu) << "drawing into the target leaves the screen alone";

  // The target is stretched four times to fill the screen: its red columns 0 to 7 land on 0 to 31,
  // and the empty rest lets the blue background through.
  context->DrawTexture(target, {{32, 32}, {64, 64}});
  EXPECT_EQ(context->Pixel(10, 32), 0xFF0000FFu);
  EXPECT_EQ(context->Pixel(54, 32), 0x0000FFFFu) << "the undrawn half of the target is transparent";
}

TEST(SceneDrawing, WorldPointsLandWhereTheCameraPutsThemAndOrderFollowsSortingOrder) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  // This is half the visible height, so the camera sees 10 units from top to bottom.
  camera.orthographicSize = 5.0f;
  cameraObject.transform().localPosition = {3.0f, -2.0f};

  // 400 pixels for 10 units: 40 pixels a unit, the camera centre at pixel (100, 200).
  const Matrix2D view = SceneRenderer::CameraView(camera, 200, 400);
  // From the camera at (3, -2), the point (4, 1) is 1 unit right and 3 up: 100 + 40 = 140 and 200
  // - 120 = 80. The last point is 2.5 left and 5 down, which is the bottom left corner.
  const struct {
    Vector2 world;
    Vector2 pixel;
  } points[] = {{{3, -2}, {100, 200}}, {{4, 1}, {140, 80}}, {{0.5f, -7}, {0, 400}}};
  for (const auto& point : points) {
    const Vector2 pixel = view.Apply(point.world);
    EXPECT_NEAR(pixel.x, point.pixel.x, 1e-3f);
    EXPECT_NEAR(pixel.y, point.pixel.y, 1e-3f);
  }

  // Drawn later in scene order but with a lower sorting order: it ends up underneath.
  GameObject& top = scene.CreateObject("Top");
  top.transform().localPosition = {4, 1};
  top.AddComponent<SquareRenderer>(Color::Hex(0x00FF00), 2);
  GameObject& under = scene.CreateObject("Under");
  under.transform().localPosition = {4, 1};
  under.AddComponent<SquareRenderer>(Color::Hex(0xFF0000), 1, 0.5f);
  GameObject& hidden = scene.CreateObject("Hidden");
  // This lies at pixel (60, 200), well inside the picture, so only being inactive can keep the
  // square from showing.
  hidden.transform().localPosition = {2, -2};
  hidden.AddComponent<SquareRenderer>(Color::Hex(0x0000FF), 3);
  hidden.SetActive(false);

  auto context = Offscreen(200, 400);
  ASSERT_TRUE(context);
  SceneRenderer::Draw(scene, *context);
  EXPECT_EQ(context->Pixel(140, 80), 0x00FF00FFu);   // the top square at its world point
  // The top square reaches 10 pixels from its centre and the one below 20, so 15 pixels to the
  // right only the lower one is seen.
  EXPECT_EQ(context->Pixel(140 + 15, 80), 0xFF0000FFu);  // the wider square around it, below
  EXPECT_EQ(CountPixels(*context, 0x0000FFFFu), 0);  // an inactive object draws nothing
}

// A shipped level set up with the whole presentation, as the screenshot command draws it.
struct Preview {
  // The fixed seed, a clock that moves only when told to and preferences kept in memory make each
  // Preview start from the same state, apart from the player's real save.
  static EngineSetup Setup() {
    EngineSetup setup;
    setup.clock = std::make_unique<ManualClock>();
    setup.random = std::make_unique<SeededRandom>(1);
    setup.prefs = PreferenceStore::InMemory();
    setup.assetsFolder = Application::AssetsFolder();
    return setup;
  }
  static GameOptions Options() {
    GameOptions options;
    options.levelLoader = LoadGameLevel;
    return options;
  }
  // Must stay above `preview`: members are built in the order they are declared and destroyed in
  // reverse, and the preview is constructed with this engine.
  Engine engine{Setup()};
  LevelPreview preview{engine, Options()};
};

// Text drawn into a box of 400 × 100 in the middle of an 800 × 200 picture: how many of its
// pixels fall left or right of the box, and whether any were drawn at all.
struct Spill {
  int outside = 0, drawn = 0;
};
Spill TextSpill(const std::string& words, float fontSize, bool wrap) {
  TestWorld world;
  GameObject& object = world.engine->scene().CreateObject("label");
  object.AddComponent<UIRect>().size = {400, 100};
  Text& label = object.AddComponent<Text>();
  label.text = words;
  label.fontSize = fontSize;
  label.wrap = wrap;
  label.color = {1, 1, 1, 1};
  auto context = Offscreen(800, 200);
  Spill spill;
  // Without a context `drawn` stays 0, so a caller that expects drawn pixels fails instead of
  // passing on an empty result.
  if (!context) return spill;
  context->Clear({0, 0, 0, 1});
  // Moves the label's origin to the middle of the picture and turns y upwards, so its box covers x
  // from 200 to 600 and y from 50 to 150.
  context->SetTransform({1, 0, 0, -1, 400, 100});
  label.Draw(*context);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 800; ++x) {
      if (context->Pixel(x, y) == 0x000000FFu) continue;
      ++spill.drawn;
      // One pixel of slack on each side allows for softened glyph edges. Pixels above and below
      // the box count as outside too.
      if (x < 199 || x > 601 || y < 49 || y > 151) ++spill.outside;
    }
  return spill;
}

TEST(TextFitting, ALabelShrinksToStayInsideItsBox) {
  struct Case {
    const char* words;
    float fontSize;
    bool wrap;
  };
  for (const Case& c : {Case{"LEVEL COMPLETE!", 84, false}, Case{"OK", 64, false},
                        Case{"Touch and drag to aim. Hold to steer the rocket!", 50, true}}) {
    SCOPED_TRACE(c.words);
    const Spill spill = TextSpill(c.words, c.fontSize, c.wrap);
    // Without this check a label that draws nothing would pass the test for staying inside.
    EXPECT_GT(spill.drawn, 100);
    EXPECT_EQ(spill.outside, 0);
  }
}

TEST(TextFitting, TextThatFitsKeepsItsSize) {
  TestWorld world;
  GameObject& object = world.engine->scene().CreateObject("label");
  object.AddComponent<UIRect>().size = {400, 100};
  Text& label = object.AddComponent<Text>();
  label.fontSize = 60;
  // Used only to measure text, so its size can be tiny.
  auto context = Offscreen(10, 10);
  ASSERT_TRUE(context);
  label.text = "OK";
  EXPECT_FLOAT_EQ(label.FittedFontSize(*context), 60);
  label.text = "LEVEL COMPLETE!";
  EXPECT_LT(label.FittedFontSize(*context), 60);
  // The width is measured again at the fitted size: being smaller than 60 is not enough, the line
  // must also fit the 400 units of its box.
  EXPECT_LE(context->MeasureText(label.text, label.FittedFontSize(*context)), 400);
}

TEST(SceneDrawing, LooseGroundLooksLikeWoodAndFixedGroundLikeEarth) {
  Preview world;
  Engine& engine = world.engine;
  LevelPreview& preview = world.preview;
  std::string error;
  ASSERT_TRUE(preview.Play("normal:6", {}, 0.1, error)) << error;  // "block" is loose, "floor" and "shelf" fixed
  std::vector<TerrainRenderer*> renderers;
  for (const auto& root : engine.scene().roots()) root->GetComponentsInChildren(renderers);
  std::map<std::string, TerrainRenderer::Look> looks;
  for (const TerrainRenderer* renderer : renderers) looks[renderer->gameObject().name] = renderer->look();
  // This must come before the lookups below, because operator[] adds a default look for a missing
  // name and the comparison would then test that value.
  ASSERT_TRUE(looks.contains("block") && looks.contains("floor") && looks.contains("shelf"));
  EXPECT_EQ(looks["block"], TerrainRenderer::Look::Wood);
  EXPECT_EQ(looks["floor"], TerrainRenderer::Look::Earth);
  EXPECT_EQ(looks["shelf"], TerrainRenderer::Look::Earth);
}

TEST(SceneDrawing, TheDrillThrowsSparksAtTheNoseAndTheGunGlows) {
  Preview world;
  std::string error;
  ASSERT_TRUE(world.preview.Play("normal:8", {}, 0.1, error)) << error;
  ExternalObjectManage& external = *ExternalObjectManage::Instance;
  ASSERT_EQ(external.listDrillExternal.size(), 1u);
  ASSERT_EQ(external.listDrillGunExternal.size(), 1u);
  // Collects pointers to the particles of all emitters in an effect. They point into the emitters'
  // own storage, so they are gathered after the last Tick and not kept across another one.
  const auto particlesOf = [](const GameObject& effect) {
    std::vector<const Particle*> all;
    for (const ParticleSystem* emitter : effect.GetComponent<BaseEffect>()->listParticle)
      for (const Particle& particle : emitter->particles()) all.push_back(&particle);
    return all;
  };
  GameObject& boring = *external.listDrillExternal.front();
  GameObject& glow = *external.listDrillGunExternal.front();
  // Both effects exist from the start of the level but are inactive until their TurnOn method is
  // called.
  EXPECT_FALSE(boring.activeInHierarchy());
  EXPECT_FALSE(glow.activeInHierarchy());

  external.TurnOnDrillExternal();
  external.TurnOnDrillGunEffect();
  // The cast is valid because Preview::Setup gave the engine a ManualClock.
  auto& clock = static_cast<ManualClock&>(world.engine.clock());
  // Twenty frames of 1/60 second, a third of a second in all, give the emitters time to throw
  // particles.
  for (int frame = 0; frame < 20; ++frame) {
    clock.Advance(1.0 / 60.0);
    world.engine.Tick();
  }
  // Read after the frames have run, so that the sparks are compared with where the rocket is now.
  const Vector2 rocket = BulletController::Instance->transform().position();
  const auto sparks = particlesOf(boring);
  ASSERT_GT(sparks.size(), 10u);
  for (const Particle* particle : sparks) EXPECT_LT((particle->position - rocket).Magnitude(), 2.0f) << "near the nose";
  EXPECT_GT(particlesOf(glow).size(), 3u);
  EXPECT_LT((glow.transform().position() - PlayerController::Instance->BulletStartPosition()).Magnitude(), 0.05f)
      << "the glow sits on the muzzle";

  external.TurnOFfDrillExternal();
  external.TurnOffDrillGunEffect();
  EXPECT_FALSE(boring.activeInHierarchy());
  EXPECT_FALSE(glow.activeInHierarchy());
}

// Every character has a dark edge around its figure: most pixels at the border between it and
// a white background are dark, whatever the colour of the shape inside.
TEST(SceneDrawing, CharactersHaveADarkEdge) {
  for (const char* file : {"player.json", "enemy.json", "hostage.json"}) {
    SCOPED_TRACE(file);
    TestWorld world;
    const auto loaded = SkeletonData::LoadFile(Application::AssetsFolder() / "skeletons" / file);
    ASSERT_TRUE(loaded) << loaded.error;
    GameObject& figure = world.engine->scene().CreateObject(file);
    figure.AddComponent<SkeletonAnimation>(loaded.data);
    SkeletonRenderer& renderer = figure.AddComponent<SkeletonRenderer>();
    auto context = Offscreen(200, 240);
    ASSERT_TRUE(context);
    context->Clear({1, 1, 1, 1});
    context->SetTransform({200, 0, 0, -200, 100, 220});  // 200 pixels a unit, feet near the bottom
    renderer.Draw(*context);
    const auto white = [&](int x, int y) { return context->Pixel(x, y) == 0xFFFFFFFFu; };
    // Dark means that red, green and blue are each below 0x50, which is 80 of 255; alpha is not
    // looked at.
    const auto dark = [&](int x, int y) {
      const uint32_t p = context->Pixel(x, y);
      return (p >> 24) < 0x50 && (p >> 16 & 0xFF) < 0x50 && (p >> 8 & 0xFF) < 0x50;
    };
    int border = 0, darkBorder = 0;
    // The outermost pixels are skipped because the test below reads all four neighbours, which
    // would lie outside the picture.
    for (int y = 1; y < 239; ++y)
      for (int x = 1; x < 199; ++x) {
        // A border pixel is one that is not white itself but has white directly left, right, above
        // or below.
        if (white(x, y) || !(white(x - 1, y) || white(x + 1, y) || white(x, y - 1) || white(x, y + 1))) continue;
        ++border;
        darkBorder += dark(x, y) ? 1 : 0;
      }
    // Makes sure a figure was really drawn; with no border at all the share of dark pixels would
    // mean nothing.
    ASSERT_GT(border, 200);
    // Seven in ten leaves room for edge pixels lightened by blending with the white behind them:
    // of 300 border pixels more than 210 must be dark.
    EXPECT_GT(darkBorder, border * 7 / 10) << darkBorder << " of " << border;
  }
}

TEST(SceneDrawing, ALevelDrawsSkyTerrainCharactersAndTheHud) {
  Preview world;
  Engine& engine = world.engine;
  LevelPreview& preview = world.preview;
  std::string error;
  ASSERT_TRUE(preview.Play("normal:3", {}, 0.5, error)) << error;
  ASSERT_TRUE(PlayingPanel::Instance);

  constexpr int kWidth = 270, kHeight = 480;
  // The camera and the interface canvas keep separate screen sizes; both must match the context,
  // or world and HUD would be laid out for another picture.
  Camera::SetScreenSize(kWidth, kHeight);
  UICanvas::SetScreenSize(kWidth, kHeight);
  auto context = Offscreen(kWidth, kHeight);
  ASSERT_TRUE(context);
  SceneRenderer::Draw(engine.scene(), *context);
  std::set<uint32_t> colours;
  int earthy = 0;  // red above green above blue: the brown of the ground
  for (int y = 0; y < context->pixelHeight(); ++y)
    for (int x = 0; x < context->pixelWidth(); ++x) {
      const uint32_t pixel = context->Pixel(x, y);
      colours.insert(pixel);
      const int r = static_cast<int>(pixel >> 24), g = static_cast<int>(pixel >> 16 & 0xFF), b = static_cast<int>(pixel >> 8 & 0xFF);
      // The margins keep greys out: (120, 80, 50) counts as earth, while (120, 115, 110) does not.
      if (r > g + 15 && g > b + 10) ++earthy;
    }
  EXPECT_GT(colours.size(), 200u);
  // A tenth of the 270 by 480 picture is 12960 pixels.
  EXPECT_GT(earthy, context->pixelWidth() * context->pixelHeight() / 10);
  // The sky below the top bar, in the middle, is blue.
  const uint32_t sky = context->Pixel(kWidth / 2, kHeight / 4);
  // Compares blue with red, so a white or grey sky fails however bright it is.
  EXPECT_GT(static_cast<int>(sky >> 8 & 0xFF), static_cast<int>(sky >> 24) + 60);

  // The HUD names the level, and that text is what the top bar shows: without it those pixels change.
  Text& levelText = *PlayingPanel::Instance->levelText;
  EXPECT_EQ(levelText.text, "LEVEL 3");
  const Rect plate = levelText.gameObject().GetComponent<UIRect>()->CanvasRect();
  // The label's rectangle is in canvas units; its top left corner goes through the canvas
  // transform and its size through the scale to give the pixels to compare.
  const Vector2 corner = UICanvas::ToPixels().Apply({plate.left(), plate.top()});
  const Vector2 size = plate.size * UICanvas::scale();
  std::vector<uint32_t> withText;
  for (int y = 0; y < static_cast<int>(size.y); ++y)
    for (int x = 0; x < static_cast<int>(size.x); ++x)
      withText.push_back(context->Pixel(static_cast<int>(corner.x) + x, static_cast<int>(corner.y) + y));
  // The engine is not ticked between the two drawings, so the missing text is the only change to
  // the scene.
  levelText.text.clear();
  SceneRenderer::Draw(engine.scene(), *context);
  int changed = 0;
  // Walks `withText` in the same row by row order in which it was filled, so each pixel meets its
  // own earlier value.
  size_t i = 0;
  for (int y = 0; y < static_cast<int>(size.y); ++y)
    for (int x = 0; x < static_cast<int>(size.x); ++x)
      if (context->Pixel(static_cast<int>(corner.x) + x, static_cast<int>(corner.y) + y) != withText[i++]) ++changed;
  EXPECT_GT(changed, static_cast<int>(withText.size()) / 10) << "the level text draws in its plate";
  // These sizes are static and outlast the test, so they are set back for the tests that follow.
  Camera::SetScreenSize(540, 960);
  UICanvas::SetScreenSize(540, 960);
}

TEST(ScreenshotCommand, WritesAPngAndRefusesBadSizesAndLevels) {
  TempFolder folder;
  // Runs the program through the shell and returns its exit code, or -1 if it did not exit
  // normally. The quotes keep a path with spaces in one piece, and the output is discarded.
  const auto run = [&](const std::string& arguments) {
    std::string command = "'";  // built in steps: g++ 12 misreads one long concatenation (-Warray-bounds)
    command += BLASTPATH_EXE;
    command += "' screenshot " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const auto png = folder.path() / "shot.png";
  ASSERT_EQ(run("--level normal:1 --seconds 0.2 --size 90x160 --out '" + png.string() + "'"), 0);
  std::ifstream in(png, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // A PNG file begins with one byte that is not text, followed by the letters PNG, so the
  // comparison starts at the second byte.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");

  const std::string out = " --out '" + (folder.path() / "x.png").string() + "'";
  // Arguments that cannot be used, such as a bad size or an input script that does not exist, end
  // with 2; a well-formed request for a level that is not there ends with 1.
  const struct {
    std::string arguments;
    int exitCode;
  } refused[] = {{"--level normal:1 --size 90" + out, 2},
                 {"--level normal:1 --size 0x160" + out, 2},
                 {"--level normal:1 --size 90x16000" + out, 2},
                 {"--level normal:99" + out, 1},
                 {"--level normal:1 --input /no/such/script" + out, 2}};
  for (const auto& attempt : refused) EXPECT_EQ(run(attempt.arguments), attempt.exitCode) << attempt.arguments;
  // All the refused runs name the same output file, so one check shows that none of them left a
  // picture behind.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.png"));
}
