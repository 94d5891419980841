/*
 * Checks the interface layer from markup and layout through touches and animation to the draw
 * calls. Most tests build a small tree of objects in a fresh engine, act on it by pointer events
 * or frames of a manual clock, then read the components back or draw into a context that records
 * the calls. Canvas coordinates have their origin at the centre with y upwards, and pixels start
 * at the top left with y downwards. The screen size and the held presses are static state, so the
 * fixture sets the one before each test and clears the other after it.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelClips.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIRenderer.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads stay outside the
// unnamed namespace below. The one for lines calls this one and has to follow it.
void PrintTo(const RichTextRun& run, std::ostream* out) {
  *out << "{\"" << run.text << "\"";
  // A negative sprite index marks a run of text; from 0 upwards the run is an icon.
  if (run.sprite >= 0) *out << " sprite " << run.sprite;
  if (run.bold) *out << " bold";
  if (run.color) *out << " colour " << run.color->r << ',' << run.color->g << ',' << run.color->b << ',' << run.color->a;
  *out << "}";
}
void PrintTo(const RichTextLine& line, std::ostream* out) {
  *out << "[";
  for (const RichTextRun& run : line.runs) PrintTo(run, out);
  *out << "]";
}

namespace {

// Records what is drawn; text is half as wide per byte as it is high.
class RecordingContext : public RenderContext {
 public:
  // One call with its own copies of the vertices and of the transform and opacity in force at that
  // moment, since the context's state has moved on by the time a test looks.
  struct Batch {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    Matrix2D transform;
    float opacity;
  };
  struct TextCall {
    std::string text;
    Vector2 position;
    float height;
    Color color;
    bool bold;
  };

  // The size matches the screen size the fixture sets, so one canvas unit is one pixel in the
  // drawing tests.
  int pixelWidth() const override { return 1080; }
  int pixelHeight() const override { return 1920; }
  void DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices, TextureId) override {
    batches.push_back({vertices, indices, transform(), opacity()});
  }
  void DrawText(std::string_view utf8, Vector2 position, float height, Color color, TextAlign, bool bold) override {
    texts.push_back({std::string(utf8), position, height, color, bold});
  }
  // Counts bytes and not characters, so five ASCII letters at height 20 are 50 wide and a two-byte
  // letter is as wide as two. The tests work out their expected positions from this.
  float MeasureText(std::string_view utf8, float height, bool) override { return static_cast<float>(utf8.size()) * height * 0.5f; }
  // Each texture gets a new id, counting from 1.
  TextureId CreateTexture(int, int, const std::vector<uint32_t>&) override { return {++textures}; }
  void PushClip(const Rect& rect) override {
    // The rects stay recorded after their PopClip. The depth is counted apart, so a depth of 0 at
    // the end shows that every push was popped.
    clips.push_back(rect);
    ++clipDepth;
  }
  void PopClip() override { --clipDepth; }
  void Clear(Color) override {}

  // Gathers the vertices as they were passed in, in the drawn object's own coordinates; the batch
  // transform is not applied.
  std::vector<Vector2> AllVertices() const {
    std::vector<Vector2> all;
    for (const Batch& batch : batches)
      for (const Vertex& vertex : batch.vertices) all.push_back(vertex.position);
    return all;
  }

  std::vector<Batch> batches;
  std::vector<TextCall> texts;
  std::vector<Rect> clips;
  int clipDepth = 0;
  int textures = 0;
};

class UiTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so `world` has to stay above `scene`,
  // which refers into its engine.
  UiTest() : scene(world.engine->scene()) { UICanvas::SetScreenSize(1080, 1920); }
  ~UiTest() override {
    // The event system may still hold a press from the test. This body runs before the members are
    // destroyed, so the reset happens while the scene still exists.
    UIEventSystem::Reset();
    UICanvas::SetScreenSize(540, 960);
  }

  // Creates an object with a UIRect. The anchor is a fraction of the parent, with (0.5, 0.5) its
  // centre and (1, 1) its top right corner, and the offset leads from there to the rect's centre.
  // The scene owns the object, so the reference is good until it is destroyed.
  GameObject& Box(std::string name, GameObject* parent, Vector2 size, Vector2 offset = {}, Vector2 anchor = {0.5f, 0.5f}) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    UIRect& rect = object.AddComponent<UIRect>();
    rect.size = size;
    rect.offset = offset;
    rect.anchor = anchor;
    return object;
  }
  // The button has no image: its UIRect alone is the area that takes presses.
  Button& ButtonAt(std::string name, GameObject* parent, Vector2 offset, int* clicks, Vector2 size = {200, 100}) {
    GameObject& object = Box(std::move(name), parent, size, offset);
    Button& button = object.AddComponent<Button>();
    // Captures the pointer and not the count, so the counter has to outlive the last press of the
    // button.
    button.onClick = [clicks] { ++*clicks; };
    return button;
  }
  // Down and up at the same place.
  bool Tap(Vector2 at, int finger = 0) {
    // The result tells whether something took the press, which is not the same as a click: a
    // locked button takes it and does nothing.
    const bool taken = UIEventSystem::PointerDown(scene, at, finger);
    UIEventSystem::PointerUp(scene, at, finger);
    return taken;
  }

  TestWorld world;
  Scene& scene;
};

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The fields are text, colour, bold and sprite index. No colour means that the label's own colour
// applies, and -1 means no icon.
RichTextRun Plain(std::string text) { return {std::move(text), std::nullopt, false, -1}; }
RichTextRun Bold(std::string text) { return {std::move(text), std::nullopt, true, -1}; }
RichTextRun Coloured(std::string text, Color color, bool bold = false) { return {std::move(text), color, bold, -1}; }
RichTextRun Icon(int index) { return {"", std::nullopt, false, index}; }

}  // namespace

TEST(RichTextTest, ParsesTagsIntoLinesOfRuns) {
  const Color red{1, 0, 0, 1};
  const Color green{0, 1, 0, 1};
  struct Case {
    const char* text;
    std::vector<std::vector<RichTextRun>> lines;
  };
  // Three rules run through the cases. Text always gives at least one line, so "" is one line
  // without runs and "<br>" is two. A tag that is unknown, malformed or cut off stays as plain
  // text, while a closing tag with nothing to close vanishes. Bold and colour end independently,
  // so in the crossed case "c" is still green after </b>. The alpha 80 is hexadecimal, 128 of 255.
  const Case cases[] = {
      {"", {{}}},
      {"Hello", {{Plain("Hello")}}},
      {"a<br>b", {{Plain("a")}, {Plain("b")}}},
      {"<br>", {{}, {}}},
      {"one\ntwo", {{Plain("one")}, {Plain("two")}}},
      {"x<sprite=0>y <sprite=1>", {{Plain("x"), Icon(0), Plain("y "), Icon(1)}}},
      // Unknown indices are the label's business: the parser keeps them.
      {"<sprite=42>", {{Icon(42)}}},
      {"<sprite=x><sprite=-1><sprite=>", {{Plain("<sprite=x><sprite=-1><sprite=>")}}},
      {"<color=#FF0000>red</color> plain", {{Coloured("red", red), Plain(" plain")}}},
      {"<color=#00ff0080>half</color>", {{Coloured("half", green.WithAlpha(128 / 255.0f))}}},
      {"<color=red>x</color>", {{Plain("<color=red>x")}}},
      {"<b>bold", {{Bold("bold")}}},
      {"</b>x</color>", {{Plain("x")}}},
      {"</b></b><b>x", {{Bold("x")}}},
      {"<i>x</i>", {{Plain("<i>x</i>")}}},
      {"a < b > c", {{Plain("a < b > c")}}},
      {"a<color=#0000FF", {{Plain("a<color=#0000FF")}}},
      {"<<b>x", {{Plain("<"), Bold("x")}}},
      {"<b><color=#00FF00>g</b>c</color>", {{Coloured("g", green, true), Coloured("c", green)}}},
      {"<b>\xC3\x9C" "ber<br>\xE2\x98\x85</b>", {{Bold("\xC3\x9C" "ber")}, {Bold("\xE2\x98\x85")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<RichTextLine> expected;
    // Wraps the bare runs of a case in a RichTextLine so that the whole result can be compared at
    // once.
    for (const auto& runs : c.lines) expected.push_back({runs});
    EXPECT_EQ(RichText::Parse(c.text), expected);
  }
}

TEST(UICanvasTest, TheReferenceFitsAndPixelsMapBack) {
  struct Case {
    int width, height;
    Vector2 size;
  };
  // The scale is the smaller of width / 1080 and height / 1920. For 720 x 1800 that is min(0.667,
  // 0.9375), so the canvas is 1800 / 0.667 = 2700 high; for 2400 x 1080 it is 0.5625, and the
  // canvas grows in width.
  const Case cases[] = {
      {540, 960, {1080, 1920}},     // the reference shape
      {720, 1800, {1080, 2700}},    // narrow phone: taller canvas
      {2400, 1080, {2400 / 0.5625f, 1920}},  // wide window: wider canvas
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    UICanvas::SetScreenSize(c.width, c.height);
    ExpectNear(UICanvas::size(), c.size, 0.05f);
    const Matrix2D toPixels = UICanvas::ToPixels();
    ExpectNear(toPixels.Apply({0, 0}), {c.width * 0.5f, c.height * 0.5f});
    // Pixel (0, 0) is the top left corner, which on the canvas is minus half the width and plus
    // half the height.
    ExpectNear(UICanvas::FromPixels({0, 0}), {-c.size.x * 0.5f, c.size.y * 0.5f}, 0.05f);
    // The reference's corners are on screen, and touch its edges on one axis.
    const Vector2 topLeft = toPixels.Apply({-540, 960});
    const Vector2 bottomRight = toPixels.Apply({540, -960});
    EXPECT_GE(topLeft.x, -1e-3f);
    EXPECT_GE(topLeft.y, -1e-3f);
    EXPECT_LE(bottomRight.x, c.width + 1e-3f);
    EXPECT_LE(bottomRight.y, c.height + 1e-3f);
    // On the axis that set the scale the reference fills the screen exactly, so one of the two
    // distances is zero. Were both larger, the interface would be drawn smaller than it need be.
    EXPECT_TRUE(std::abs(topLeft.x) < 1e-3f || std::abs(topLeft.y) < 1e-3f);
    for (const Vector2 point : {Vector2{123.5f, -456.25f}, Vector2{-540, 960}})
      ExpectNear(UICanvas::FromPixels(toPixels.Apply(point)), point);
  }
}

TEST_F(UiTest, LayoutPlacesAnchorsOffsetsAndStretchesParentsFirst) {
  UICanvas::SetScreenSize(1080, 2400);  // canvas 1080 × 2400
  GameObject& dimmer = Box("Dimmer", nullptr, {});
  dimmer.GetComponent<UIRect>()->stretch = true;
  // Anchored to the top right, (540, 1200), and moved by (-300, -200), which puts its centre at
  // (240, 1000).
  GameObject& corner = Box("Corner", nullptr, {600, 400}, {-300, -200}, {1, 1});
  GameObject& inner = Box("Inner", &corner, {});
  inner.GetComponent<UIRect>()->stretch = true;
  // The inset applies on both sides: 600 - 2 * 20 = 560 and 400 - 2 * 20 = 360.
  inner.GetComponent<UIRect>()->stretchInset = {20, 20};
  // The lower left corner of Inner is (-280, -180) from its centre, so the offset of 50 gives
  // (-230, -130). That is right only if Inner was stretched before its child was placed.
  GameObject& badge = Box("Badge", &inner, {100, 100}, {50, 50}, {0, 0});
  // A plain object in between: the rect still lays out against the nearest UIRect.
  GameObject& plain = scene.CreateObject("Plain", &corner);
  // This shift must not reach the rect below: the layout makes up for it with a local x of -10, so
  // Centred lands on Corner's centre.
  plain.transform().localPosition = {10, 0};
  GameObject& centred = Box("Centred", &plain, {50, 50});
  // Created before its parent's size is known: parents are laid out first anyway.
  GameObject& top = Box("Top", &dimmer, {200, 100}, {0, -100}, {0.5f, 1});

  UILayout::Apply(scene);
  EXPECT_EQ(dimmer.GetComponent<UIRect>()->size, (Vector2{1080, 2400}));
  // The top edge of the stretched dimmer is at 1200, less 100. The dimmer was made with size zero,
  // so its own layout has to come first.
  ExpectNear(top.transform().position(), {0, 1100});
  ExpectNear(corner.transform().position(), {240, 1000});
  EXPECT_EQ(inner.GetComponent<UIRect>()->size, (Vector2{560, 360}));
  ExpectNear(inner.transform().localPosition, {0, 0});
  ExpectNear(badge.transform().localPosition, {-230, -130});
  ExpectNear(centred.transform().position(), corner.transform().position());
  ExpectNear(centred.transform().localPosition, {-10, 0});

  const Rect badgeOnCanvas = badge.GetComponent<UIRect>()->CanvasRect();
  ExpectNear(badgeOnCanvas.center, {240 - 230, 1000 - 130});
  // The layout is not run again. CanvasRect takes the turn into account and gives the upright box
  // around the rect, so width and height change places.
  corner.transform().localRotation = 90.0f;
  ExpectNear(corner.GetComponent<UIRect>()->CanvasRect().size, {400, 600});
}

TEST_F(UiTest, ScrollContentStartsAtTheTopAndClampsItsOffset) {
  GameObject& viewport = Box("List", nullptr, {400, 400});
  ScrollView& scroll = viewport.AddComponent<ScrollView>();
  scroll.contentSize = {400, 1000};
  GameObject& content = Box("Content", &viewport, {});
  UILayout::Apply(scene);
  // The content was made without a size; the layout gives it the scroll view's contentSize.
  EXPECT_EQ(content.GetComponent<UIRect>()->size, (Vector2{400, 1000}));
  // The content's top edge lines up with the viewport's: 400 / 2 - 1000 / 2 = -300. A greater
  // offset moves it up, so 100 gives -200.
  ExpectNear(content.transform().localPosition, {0, -300});

  // What does not fit can be scrolled: 1000 - 400 = 600 down and nothing across, so the 50 asked
  // for across below has no effect.
  EXPECT_EQ(scroll.MaxOffset(), (Vector2{0, 600}));
  scroll.ScrollTo({50, 100});
  UILayout::Apply(scene);
  ExpectNear(content.transform().localPosition, {0, -200});
  scroll.ScrollTo({0, 5000});
  // The offset is clamped at once; the layout is needed only to move the content.
  EXPECT_EQ(scroll.scrollOffset, (Vector2{0, 600}));
  scroll.ScrollTo({0, -5});
  EXPECT_EQ(scroll.scrollOffset, (Vector2{0, 0}));
}

TEST_F(UiTest, ANormalizedScrollPositionHoldsWhileTheViewportAndContentChangeSize) {
  // A stretched viewport has its real size only once the layout has run.
  GameObject& frame = Box("Frame", nullptr, {400, 600});
  GameObject& viewport = scene.CreateObject("List", &frame);
  viewport.AddComponent<UIRect>().stretch = true;
  ScrollView& scroll = viewport.AddComponent<ScrollView>();
  scroll.contentSize = {400, 1600};
  Box("Content", &viewport, {});
  // Set before the layout has given the viewport its height of 600, so the fraction itself must be
  // kept and turned into an offset later. 1 is the top and 0 the bottom: 0.25 leaves 0.75 of the
  // range above.
  scroll.SetVerticalNormalizedPosition(0.25f);
  UILayout::Apply(scene);
  // The range is 1600 - 600 = 1000, so the offset is 750. With content 800 high the range is 200
  // and the same fraction gives 150.
  EXPECT_FLOAT_EQ(scroll.scrollOffset.y, 0.75f * 1000);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.25f);

  scroll.contentSize.y = 800;
  UILayout::Apply(scene);
  EXPECT_FLOAT_EQ(scroll.scrollOffset.y, 0.75f * 200);
  scroll.contentSize.y = 300;
  UILayout::Apply(scene);
  EXPECT_FLOAT_EQ(scroll.scrollOffset.y, 0.0f) << "content that fits does not scroll";
  // The fraction is kept even though there is nothing to scroll, so it applies again once the
  // content grows.
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.25f);

  // A finger lets go of the held fraction; an offset past the end is clamped once the content shrinks.
  scroll.contentSize.y = 1600;
  UILayout::Apply(scene);
  // An explicit offset replaces the held fraction. When the content shrinks to 1000 the range is
  // 400, and the 1000 is cut to that instead of being scaled.
  scroll.ScrollTo({0, 1000});
  scroll.contentSize.y = 1000;
  UILayout::Apply(scene);
  EXPECT_FLOAT_EQ(scroll.scrollOffset.y, 400.0f);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
}

TEST_F(UiTest, AGridPlacesTheShownChildrenInRowsAndMeasuresThem) {
  GameObject& holder = Box("Grid", nullptr, {1000, 1000});
  GridLayout& grid = holder.AddComponent<GridLayout>();
  grid.columns = 3;
  grid.cellSize = {100, 50};
  grid.spacing = {10, 20};
  grid.padding = {5, 7};
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Box("cell " + std::to_string(i), &holder, {100, 50}));
  // Four cells remain for three columns, so the grid has two rows, the second holding one cell.
  cells[1]->SetActive(false);
  // Width and height count the gaps between cells and the padding on both sides: 330 by 134.
  EXPECT_EQ(grid.Arrange(), (Vector2{3 * 100 + 2 * 10 + 10, 2 * 50 + 20 + 14}));
  // Looks a cell up by its creation index, which differs from its place in the grid once cell 1 is
  // switched off.
  const auto offset = [&](int i) { return cells[i]->GetComponent<UIRect>()->offset; };
  // Offsets lead from the holder's top left corner to the cell's centre: 5 + 100 / 2 = 55 across
  // and 7 + 50 / 2 = 32 down. The next column adds 100 + 10, the next row 50 + 20.
  EXPECT_EQ(offset(0), (Vector2{55, -32}));
  EXPECT_EQ(offset(2), (Vector2{165, -32})) << "the switched-off cell keeps no place";
  EXPECT_EQ(offset(4), (Vector2{55, -102}));
  // Box anchored the cell to the centre; Arrange changes the anchor to the top left, without which
  // the offsets would start from the wrong point.
  EXPECT_EQ(cells[4]->GetComponent<UIRect>()->anchor, (Vector2{0, 1}));

  for (GameObject* cell : cells) cell->SetActive(false);
  EXPECT_EQ(grid.Arrange(), (Vector2{10, 14})) << "an empty grid is its padding";
}

TEST_F(UiTest, TheTopmostTargetTakesThePress) {
  int below = 0, above = 0, child = 0, parent = 0;
  GameObject& row = scene.CreateObject("Row");
  // Below covers x from -100 to 100 and Above from -50 to 150, so 40 lies in both. Above is the
  // later sibling and is therefore drawn on top.
  Button& first = ButtonAt("Below", &row, {0, 0}, &below);
  Button& second = ButtonAt("Above", &row, {50, 0}, &above);
  Button& outer = ButtonAt("Outer", nullptr, {0, 500}, &parent, {400, 300});
  ButtonAt("Inner", &outer.gameObject(), {0, 0}, &child);

  EXPECT_TRUE(UIEventSystem::PointerDown(scene, {40, 0}));
  EXPECT_TRUE(second.isPressed());
  EXPECT_FALSE(first.isPressed());
  // This press and release make up the single click that `above` is expected to have at the end.
  UIEventSystem::PointerUp(scene, {40, 0});
  EXPECT_FALSE(second.isPressed());
  EXPECT_TRUE(Tap({-90, 0}));  // only the lower one is there
  EXPECT_TRUE(Tap({0, 500}));  // the child is drawn over its parent
  EXPECT_TRUE(Tap({150, 600}));  // the parent's edge, outside the child
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);
  EXPECT_EQ(child, 1);
  EXPECT_EQ(parent, 1);
}

TEST_F(UiTest, AClickNeedsDownAndUpInside) {
  int clicks = 0, downs = 0, ups = 0;
  Button& ok = ButtonAt("Ok", nullptr, {0, 0}, &clicks);
  ok.onPointerDown = [&downs] { ++downs; };
  ok.onPointerUp = [&ups] { ++ups; };
  struct Case {
    const char* what;
    Vector2 down, up;
    bool taken;
    int clicks;
    int downsAndUps;  // the press's start and end are heard wherever it is released
  };
  // The button covers x from -100 to 100 and y from -50 to 50. A press that began outside belongs
  // to no button, so releasing it over this one does nothing.
  const Case cases[] = {
      {"inside", {10, 10}, {-90, 40}, true, 1, 1},
      {"released outside", {10, 10}, {300, 10}, true, 0, 1},
      {"pressed outside", {300, 10}, {10, 10}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the counters and the button, so each case starts them from zero.
    clicks = downs = ups = 0;
    EXPECT_EQ(UIEventSystem::PointerDown(scene, c.down), c.taken);
    // Halfway is x = 155 in the two cases that cross the edge. Passing outside the button must not
    // end the press, as its release is still to be heard.
    UIEventSystem::PointerMove(scene, (c.down + c.up) * 0.5f);
    UIEventSystem::PointerUp(scene, c.up);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(downs, c.downsAndUps);
    EXPECT_EQ(ups, c.downsAndUps);
  }
  UIEventSystem::PointerUp(scene, {0, 0});  // no press: nothing
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ups, 0);

  // A lost focus lets go of a held press: no pressed look is left behind and no click follows,
  // but the press's end is heard.
  ASSERT_TRUE(UIEventSystem::PointerDown(scene, {10, 10}));
  EXPECT_TRUE(ok.isPressed());
  UIEventSystem::CancelAll(scene);
  EXPECT_FALSE(ok.isPressed());
  // The last case left the count at 0, so this one call comes from the cancel. The finger's real
  // release afterwards finds no press and must not add a second.
  EXPECT_EQ(ups, 1);
  UIEventSystem::PointerUp(scene, {10, 10});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ups, 1);
}

TEST_F(UiTest, ButtonsThatMayNotBePressedTakeNothing) {
  int locked = 0, grouped = 0, transparent = 0, outer = 0;
  // A locked button still takes the press, so that what lies behind it is not pressed by mistake.
  // A button in a switched-off or fully transparent group is passed over, and its Tap is false.
  ButtonAt("Locked", nullptr, {0, 0}, &locked).interactable = false;
  GameObject& group = scene.CreateObject("Group");
  group.AddComponent<CanvasGroup>().interactable = false;
  ButtonAt("Grouped", &group, {0, 300}, &grouped);
  GameObject& faded = scene.CreateObject("Faded");
  faded.AddComponent<CanvasGroup>().alpha = 0.0f;
  ButtonAt("Transparent", &faded, {0, -300}, &transparent);
  // A locked button inside a live one: the nearest button decides.
  Button& live = ButtonAt("Outer", nullptr, {0, 600}, &outer, {400, 200});
  // Lies over the middle of Outer and counts into the same `locked`. The press stops here and is
  // not handed up to the live parent.
  ButtonAt("LockedInner", &live.gameObject(), {0, 0}, &locked).interactable = false;

  EXPECT_TRUE(Tap({0, 0}));  // swallowed, not pressed
  EXPECT_FALSE(Tap({0, 300}));
  EXPECT_FALSE(Tap({0, -300}));
  // Pressed without Tap so that the parent's state can be read while the finger is still down.
  EXPECT_TRUE(UIEventSystem::PointerDown(scene, {0, 600}));
  EXPECT_FALSE(live.isPressed());
  UIEventSystem::PointerUp(scene, {0, 600});
  EXPECT_EQ(locked + grouped + transparent + outer, 0);

  // The group is read at the time of the press, so the change takes effect with no layout or frame
  // in between.
  group.GetComponent<CanvasGroup>()->interactable = true;
  EXPECT_TRUE(Tap({0, 300}));
  EXPECT_EQ(grouped, 1);
}

TEST_F(UiTest, ADimmerSwallowsPressesAndEmptySpaceDoesNot) {
  int clicks = 0;
  ButtonAt("Play", nullptr, {0, 0}, &clicks);
  // False means that nothing in the interface took the press.
  EXPECT_FALSE(UIEventSystem::PointerDown(scene, {0, 700}));
  UIEventSystem::PointerUp(scene, {0, 700});

  GameObject& panel = Box("Panel", nullptr, {});
  panel.GetComponent<UIRect>()->stretch = true;
  Image& dimmer = panel.AddComponent<Image>();
  // Even stretched over the whole canvas, the image lets the press through until it is made a
  // raycast target.
  EXPECT_FALSE(Tap({0, 700})) << "an image takes presses only as a raycast target";
  dimmer.raycastTarget = true;
  EXPECT_TRUE(Tap({0, 700}));
  EXPECT_TRUE(Tap({0, 0}));
  EXPECT_EQ(clicks, 0) << "the dimmer is drawn over the button";
  // Switching the panel off uncovers the button at once and makes the space around it empty again.
  panel.SetActive(false);
  EXPECT_TRUE(Tap({0, 0}));
  EXPECT_FALSE(Tap({0, 700}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, FingersPressIndependently) {
  int left = 0, right = 0;
  Button& a = ButtonAt("Left", nullptr, {-300, 0}, &left);
  Button& b = ButtonAt("Right", nullptr, {300, 0}, &right);
  EXPECT_TRUE(UIEventSystem::PointerDown(scene, {-300, 0}, 0));
  EXPECT_TRUE(UIEventSystem::PointerDown(scene, {300, 0}, 1));
  // The finger number picks the press to end. Without it, letting go on the right would release
  // the left button, or click neither.
  UIEventSystem::PointerUp(scene, {300, 0}, 1);
  EXPECT_TRUE(a.isPressed());
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
  UIEventSystem::PointerUp(scene, {-300, 0}, 0);
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(b.isPressed());
}

TEST_F(UiTest, AButtonGoneOrHiddenWhilePressedDoesNotClick) {
  int hidden = 0, destroyed = 0;
  Button& shown = ButtonAt("Hidden", nullptr, {-300, 0}, &hidden);
  ButtonAt("Destroyed", nullptr, {300, 0}, &destroyed);
  EXPECT_TRUE(UIEventSystem::PointerDown(scene, {-300, 0}, 0));
  EXPECT_TRUE(UIEventSystem::PointerDown(scene, {300, 0}, 1));
  shown.gameObject().SetActive(false);
  // Found by name because the reference from ButtonAt was not kept. The flush below runs while the
  // finger is still down, so the release comes when the button no longer exists and must not reach
  // for it.
  scene.Destroy(*scene.Find("Destroyed"));
  scene.FlushDestroyed();
  UIEventSystem::PointerUp(scene, {-300, 0}, 0);
  UIEventSystem::PointerUp(scene, {300, 0}, 1);
  EXPECT_FALSE(shown.isPressed());
  EXPECT_EQ(hidden + destroyed, 0);
}

TEST_F(UiTest, DraggingAScrollViewScrollsAndCancelsThePress) {
  GameObject& list = Box("List", nullptr, {400, 400});
  ScrollView& scroll = list.AddComponent<ScrollView>();
  // The viewport covers y from -200 to 200 and the content's centre starts at 200 - 500 = -300.
  // First is therefore seen at -300 + 400 = 100 and Last at -300 - 250 = -550, out of view.
  scroll.contentSize = {400, 1000};
  GameObject& content = Box("Content", &list, {});
  int first = 0, last = 0;
  ButtonAt("First", &content, {0, 400}, &first);   // at the top: in view
  ButtonAt("Last", &content, {0, -250}, &last);    // below the viewport

  EXPECT_FALSE(Tap({0, -550})) << "scroll content outside the viewport takes nothing";
  EXPECT_TRUE(Tap({0, 100}));
  EXPECT_EQ(first, 1);

  EXPECT_TRUE(UIEventSystem::PointerDown(scene, {0, 100}));
  // Half the threshold: the list must not move yet and the button must stay pressed, or an
  // unsteady finger could never click.
  UIEventSystem::PointerMove(scene, {0, 100 + UIEventSystem::kDragThreshold * 0.5f});
  EXPECT_EQ(scroll.scrollOffset.y, 0.0f) << "a small wobble is still a tap";
  EXPECT_TRUE(content.GetComponentInChildren<Button>()->isPressed());
  UIEventSystem::PointerMove(scene, {0, 250});
  // The distance counts from where the finger went down, 250 - 100 = 150, so the stretch up to the
  // threshold is not lost.
  EXPECT_NEAR(scroll.scrollOffset.y, 150.0f, 1e-3f);
  // Once the list is dragged the button lets go, so the release further down cannot click; `first`
  // stays at 1.
  EXPECT_FALSE(content.GetComponentInChildren<Button>()->isPressed());
  UIEventSystem::PointerMove(scene, {0, 5000});
  // The end of the range, 1000 - 400. The finger may go on past it without moving the list
  // further.
  EXPECT_EQ(scroll.scrollOffset.y, 600.0f);
  UIEventSystem::PointerUp(scene, {0, 5000});
  EXPECT_FALSE(scroll.isDragging());
  EXPECT_EQ(first, 1);

  // Scrolled to the end, the last button is in view.
  EXPECT_TRUE(Tap({0, 50}));
  EXPECT_EQ(last, 1);

  // The gaps between the buttons drag the list too.
  EXPECT_TRUE(UIEventSystem::PointerDown(scene, {0, -150}));
  UIEventSystem::PointerMove(scene, {0, -450});
  UIEventSystem::PointerUp(scene, {0, -450});
  EXPECT_NEAR(scroll.scrollOffset.y, 300.0f, 1e-3f);
}

TEST_F(UiTest, AFlickCoastsToAStopInRealTime) {
  GameObject& list = Box("List", nullptr, {400, 400});
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.contentSize = {400, 4000};
  Box("Content", &list, {});
  // Game time stands still, so a list that coasted in game time would stop dead, as it would on a
  // paused screen.
  Time::SetTimeScale(0.0);
  // Calls the scroll view directly, without the event system and its drag threshold.
  scroll.BeginDrag({0, 0});
  for (int frame = 1; frame <= 5; ++frame) {
    scroll.Drag({0, 30.0f * frame});
    // Time has to pass between the drags for them to have a speed: 30 units per 1/60 s frame is
    // 1800 per second.
    world.Frame();
  }
  scroll.EndDrag();
  const float released = scroll.scrollOffset.y;
  world.Run(0.2);
  const float coasting = scroll.scrollOffset.y;
  // Had the list only kept the dragged distance, the offset would still equal `released`.
  EXPECT_GT(coasting, released + 50.0f);
  world.Run(5.0);
  const float settled = scroll.scrollOffset.y;
  world.Run(0.5);
  // Compared exactly on purpose: the list has to come to rest, not creep on by ever smaller steps.
  EXPECT_EQ(scroll.scrollOffset.y, settled);
  EXPECT_GT(settled, coasting);
  EXPECT_LE(settled, scroll.MaxOffset().y);
}

TEST_F(UiTest, PanelClipsSwitchTheContentWhileGameTimeIsFrozen) {
  GameObject& panel = scene.CreateObject("Panel");
  GameObject& content = scene.CreateObject("Content", &panel);
  content.SetActive(false);
  StateAnimator& animator = panel.AddComponent<StateAnimator>();
  AddPanelClips(animator, content);
  // Content was created without a CanvasGroup, so this is valid only after AddPanelClips has given
  // it one.
  CanvasGroup& group = *content.GetComponent<CanvasGroup>();
  Time::SetTimeScale(0.0);
  const double gameTime = Time::time();

  ASSERT_TRUE(animator.Play("in"));
  // No frame has run yet: Play switches the content on and sets the first pose itself, so the
  // panel is never seen at full size before it grows in.
  EXPECT_TRUE(content.activeSelf());
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_NEAR(content.transform().localScale.x, 0.85f, 1e-5f);
  float largest = 0.0f;
  // Twenty frames are a third of a second, enough for the clip to end. The largest scale is kept
  // because the overshoot lies between the start and the final 1.
  for (int frame = 0; frame < 20; ++frame) {
    world.Frame();
    largest = std::max(largest, content.transform().localScale.x);
  }
  EXPECT_FALSE(animator.IsPlaying());
  EXPECT_GT(largest, 1.0f) << "a slight overshoot";
  EXPECT_LT(largest, 1.06f);
  EXPECT_EQ(group.alpha, 1.0f);
  EXPECT_NEAR(content.transform().localScale.x, 1.0f, 1e-5f);

  ASSERT_TRUE(animator.Play("out"));
  world.Run(0.1);
  // The content has to stay active while it fades, as it could not be seen otherwise. It is
  // switched off at the end of the clip, within the next 0.2 s.
  EXPECT_TRUE(content.activeSelf());
  EXPECT_LT(group.alpha, 1.0f);
  world.Run(0.2);
  EXPECT_FALSE(content.activeSelf());
  EXPECT_EQ(group.alpha, 1.0f) << "the pose is put back for the next showing";

  // The clips "in1" and "out1" do their work within Play, with no frame in between and no fade.
  ASSERT_TRUE(animator.Play("in1"));
  EXPECT_TRUE(content.activeSelf());
  EXPECT_EQ(group.alpha, 1.0f);
  ASSERT_TRUE(animator.Play("out1"));
  EXPECT_FALSE(content.activeSelf());
  EXPECT_EQ(Time::time(), gameTime);
}

TEST_F(UiTest, PulseLoopsAndStarsPop) {
  GameObject& holder = scene.CreateObject("Holder");
  GameObject& star = scene.CreateObject("Star", &holder);
  star.SetActive(false);
  StateAnimator& animator = holder.AddComponent<StateAnimator>();
  // Grows by 0.1 and repeats every 0.5 s.
  animator.AddClip("pulse", PulseClip(holder.transform(), 0.1f, 0.5));
  animator.AddClip("idle", RestClip(holder.transform()));
  Time::SetTimeScale(0.0);

  animator.Play("pulse");
  float largest = 0.0f;
  // 75 frames are 1.25 s, two and a half rounds of the pulse, so a clip still playing afterwards
  // must be looping.
  for (int frame = 0; frame < 75; ++frame) {
    world.Frame();
    largest = std::max(largest, holder.transform().localScale.x);
    EXPECT_GE(holder.transform().localScale.x, 1.0f);
  }
  EXPECT_TRUE(animator.IsPlaying());
  // The tolerance is there because a frame need not fall exactly on the peak.
  EXPECT_NEAR(largest, 1.1f, 0.005f);
  // Whatever scale the pulse had reached, the rest clip puts it back to 1.
  animator.Play("idle");
  EXPECT_EQ(holder.transform().localScale, (Vector2{1, 1}));

  // The default clip plays again each time the object turns active, not before.
  animator.defaultClip = "pulse";
  // Naming a default clip does not start it; it takes the switch off and on below.
  EXPECT_FALSE(animator.IsPlaying());
  holder.SetActive(false);
  holder.SetActive(true);
  EXPECT_EQ(animator.CurrentClip(), "pulse");
  EXPECT_TRUE(animator.IsPlaying());
  animator.Play("idle");

  StateAnimator& starAnimator = star.AddComponent<StateAnimator>();
  // The star is inactive at this point. The clip turns it on and starts it at scale 0, both within
  // Play.
  starAnimator.AddClip("in", StarInClip(star, 0.4));
  starAnimator.Play("in");
  EXPECT_TRUE(star.activeSelf());
  EXPECT_EQ(star.transform().localScale.x, 0.0f);
  float peak = 0.0f;
  // Thirty frames are 0.5 s, past the end of the 0.4 s clip: the star swells to about 1.2 on the
  // way and settles at 1.
  for (int frame = 0; frame < 30; ++frame) {
    world.Frame();
    peak = std::max(peak, star.transform().localScale.x);
  }
  EXPECT_NEAR(peak, 1.2f, 0.01f);
  EXPECT_NEAR(star.transform().localScale.x, 1.0f, 1e-5f);
}

TEST_F(UiTest, TextWrapsAtBlanksAndCentresItsLines) {
  GameObject& label = Box("Label", nullptr, {95, 200});
  Text& text = label.AddComponent<Text>();
  text.fontSize = 20;  // every byte 10 wide
  text.text = "aaaa bbbb cccc";
  RecordingContext unwrapped;
  text.Draw(unwrapped);
  ASSERT_EQ(unwrapped.texts.size(), 1u);
  EXPECT_EQ(unwrapped.texts[0].text, "aaaa bbbb cccc");
  // 140 wide at its size: drawn smaller to fit the 95 of its box, still centred.
  const float fitted = unwrapped.texts[0].height;
  EXPECT_LE(14 * fitted * 0.5f, 95.0f);
  // Guards against shrinking too far. The exact fit is 20 * 95 / 140 = 13.6, and anything down to
  // a tenth less is accepted.
  EXPECT_GT(fitted, 20.0f * 0.9f * 95.0f / 140.0f);
  // A run's position is its left end: 14 bytes at half the height are 7 heights wide, and half of
  // that lies left of the centre.
  ExpectNear(unwrapped.texts[0].position, {-3.5f * fitted, 0});

  text.wrap = true;
  text.align = TextAlign::Left;
  RecordingContext wrapped;
  text.Draw(wrapped);
  ASSERT_EQ(wrapped.texts.size(), 2u);
  // "aaaa bbbb" is 90 wide and fits into 95; with " cccc" it would be 140. The blank at the break
  // is dropped.
  EXPECT_EQ(wrapped.texts[0].text, "aaaa bbbb");
  EXPECT_EQ(wrapped.texts[1].text, "cccc");
  // The left edge of the box, -95 / 2.
  EXPECT_NEAR(wrapped.texts[0].position.x, -47.5f, 1e-4f);
  EXPECT_NEAR(wrapped.texts[1].position.x, -47.5f, 1e-4f);
  // The two lines lie equally far above and below the centre, the first one above since y points
  // up.
  EXPECT_NEAR(wrapped.texts[0].position.y, -wrapped.texts[1].position.y, 1e-4f);
  EXPECT_GT(wrapped.texts[0].position.y, 0.0f);

  text.text = "abcdefghijkl<br>x";  // a word longer than the line keeps its own line
  RecordingContext longWord;
  text.Draw(longWord);
  ASSERT_EQ(longWord.texts.size(), 2u);
  // The word is 120 wide and has no blank to break at, so it is drawn whole in one call, with no
  // empty line before it.
  EXPECT_EQ(longWord.texts[0].text, "abcdefghijkl");
  EXPECT_EQ(longWord.texts[1].text, "x");
}

TEST_F(UiTest, TextDrawsIconsColoursAndOutlines) {
  GameObject& label = Box("Label", nullptr, {400, 100});
  Text& text = label.AddComponent<Text>();
  text.fontSize = 20;
  text.color = Color{0, 0, 1, 1};
  std::vector<Rect> painted;
  // The sprite paints itself through this callback, which here only notes the rect it is given.
  // `painted` is taken by reference and has to outlive the sprite.
  Sprite coin{"coin", {64, 64}, [&painted](RenderContext&, const Rect& rect, Color) { painted.push_back(rect); }};
  const SpriteAsset icons{&coin};

  text.text = "<sprite=0> x<sprite=3>";
  RecordingContext noAsset;
  text.Draw(noAsset);
  // Without a sprite asset even index 0 draws nothing, and the label still draws.
  EXPECT_TRUE(painted.empty());
  // The label keeps a pointer, so `icons` has to live as long as the text is drawn with it.
  text.sprites = &icons;
  RecordingContext withAsset;
  text.Draw(withAsset);
  ASSERT_EQ(painted.size(), 1u) << "an unknown index draws nothing";
  // An icon is as high as the font size, whatever the sprite's own size of 64.
  EXPECT_EQ(painted[0].size, (Vector2{20, 20}));
  ASSERT_EQ(withAsset.texts.size(), 1u);
  EXPECT_EQ(withAsset.texts[0].text, " x");
  // Centred: the icon (20) and " x" (20) share the line.
  EXPECT_NEAR(painted[0].center.x, -10.0f, 1e-4f);
  // The line is 40 wide, from -20 to 20: the icon fills the left half and the text starts at 0.
  // The unknown sprite takes up no width, or both would sit further left.
  EXPECT_NEAR(withAsset.texts[0].position.x, 0.0f, 1e-4f);

  text.text = "<color=#FF0000>r</color><b>g</b>";
  text.outlineColor = Color{0, 0, 0, 1};
  RecordingContext styled;
  text.Draw(styled);
  // All 16 outline copies come before the two runs, so the outline of one letter cannot cover its
  // neighbour.
  ASSERT_EQ(styled.texts.size(), 18u);  // eight outline copies of each run, then the runs
  const auto& red = styled.texts[16];
  const auto& blue = styled.texts[17];
  EXPECT_EQ(red.text, "r");
  EXPECT_EQ(red.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(blue.text, "g");
  EXPECT_TRUE(blue.bold);
  // A run without a colour tag takes the label's colour, blue here.
  EXPECT_EQ(blue.color, text.color);
  EXPECT_EQ(styled.texts[0].color, (Color{0, 0, 0, 1}));
}

TEST_F(UiTest, ImageFillsShowTheRightPart) {
  GameObject& object = Box("Fill", nullptr, {100, 100});
  Image& image = object.AddComponent<Image>();
  // Being a constexpr constant, it can be read in the lambdas below without a capture.
  constexpr float e = 1e-3f;
  struct Case {
    const char* what;
    Image::Shape shape;
    Image::FillMethod method;
    float amount;
    std::function<bool(Vector2)> inside;  // every vertex drawn must pass
  };
  // The rect reaches 50 from its centre. Horizontal fills grow from the left and vertical ones
  // from the bottom, so a quarter ends at -50 + 25 = -25. Radial fills start at the top and go
  // clockwise: a quarter is the top right, and three quarters leave out just the top left.
  const Case cases[] = {
      {"horizontal half", Image::Shape::Rectangle, Image::FillMethod::Horizontal, 0.5f, [](Vector2 p) { return p.x <= e; }},
      {"vertical quarter", Image::Shape::Rectangle, Image::FillMethod::Vertical, 0.25f, [](Vector2 p) { return p.y <= -25 + e; }},
      {"radial circle quarter", Image::Shape::Circle, Image::FillMethod::Radial, 0.25f,
       [](Vector2 p) { return p.x >= -e && p.y >= -e; }},
      {"radial rectangle half", Image::Shape::Rectangle, Image::FillMethod::Radial, 0.5f, [](Vector2 p) { return p.x >= -e; }},
      {"radial rounded three quarters", Image::Shape::RoundedRectangle, Image::FillMethod::Radial, 0.75f,
       [](Vector2 p) { return p.x >= -e || p.y <= e; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    image.shape = c.shape;
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    RecordingContext context;
    image.Draw(context);
    const auto vertices = context.AllVertices();
    // Needed because the loop below would pass with nothing drawn at all.
    ASSERT_FALSE(vertices.empty());
    for (const Vector2 p : vertices) EXPECT_TRUE(c.inside(p)) << p.x << ", " << p.y;
    // The part reaches the rect's edge where the fill begins.
    EXPECT_TRUE(std::any_of(vertices.begin(), vertices.end(), [](Vector2 p) { return std::abs(p.x) >= 50 - e || std::abs(p.y) >= 50 - e; }));
    // An empty fill must make no draw call, not even one with triangles of no area.
    image.fillAmount = 0.0f;
    RecordingContext empty;
    image.Draw(empty);
    EXPECT_TRUE(empty.batches.empty());
  }
}

TEST_F(UiTest, ASpriteIsPaintedIntoItsRectAndClippedWhenPartlyFilled) {
  GameObject& object = scene.CreateObject("Picture");
  Image& image = object.AddComponent<Image>();
  std::vector<Rect> painted;
  Sprite star{"star", {120, 80}, [&painted](RenderContext&, const Rect& rect, Color) { painted.push_back(rect); }};
  image.sprite = &star;
  image.SetNativeSize();
  // The object was created without a UIRect, so one has been added along the way to hold the
  // sprite's size.
  ASSERT_NE(object.GetComponent<UIRect>(), nullptr);
  RecordingContext whole;
  image.Draw(whole);
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].size, (Vector2{120, 80}));
  // A full image needs no clip; clips belong to partly filled ones.
  EXPECT_TRUE(whole.clips.empty());

  image.fillAmount = 0.25f;
  RecordingContext part;
  image.Draw(part);
  ASSERT_EQ(part.clips.size(), 1u);
  // A quarter of 120 is 30, at the left: from -60 to -30, with its centre at -45. The sprite
  // paints itself, so a clip is the way to show part of it.
  ExpectNear(part.clips[0].center, {-45, 0});
  ExpectNear(part.clips[0].size, {30, 80});
  EXPECT_EQ(part.clipDepth, 0);
}

TEST_F(UiTest, TheInterfacePassDrawsInTreeOrderWithPressGreyAndGroupAlpha) {
  GameObject& back = Box("Back", nullptr, {100, 100}, {100, 200});
  back.AddComponent<Image>();
  GameObject& group = Box("Group", nullptr, {100, 100});
  group.AddComponent<CanvasGroup>().alpha = 0.5f;
  // The alphas of nested groups multiply: 0.5 * 0.5 gives the 0.25 expected below. The outer group
  // has no image and makes no batch of its own.
  GameObject& nested = Box("Nested", &group, {100, 100});
  nested.AddComponent<CanvasGroup>().alpha = 0.5f;
  nested.AddComponent<Image>();
  GameObject& hidden = Box("Hidden", nullptr, {100, 100});
  hidden.AddComponent<Image>();
  hidden.SetActive(false);
  GameObject& worldSprite = Box("WorldSprite", nullptr, {100, 100});
  worldSprite.AddComponent<Image>().space = RenderSpace::World;
  GameObject& off = Box("Disabled", nullptr, {100, 100});
  off.AddComponent<Image>().SetEnabled(false);
  int clicks = 0;
  Button& pressed = ButtonAt("Pressed", nullptr, {200, 0}, &clicks, {100, 100});
  pressed.gameObject().AddComponent<Image>();
  Button& locked = ButtonAt("Locked", nullptr, {-200, 0}, &clicks, {100, 100});
  locked.interactable = false;
  locked.gameObject().AddComponent<Image>().color = Color{1, 0, 0, 1};
  GameObject& list = Box("List", nullptr, {300, 300}, {0, -500});
  list.AddComponent<ScrollView>().contentSize = {300, 900};
  Box("Content", &list, {}).AddComponent<Image>();

  // The finger stays down while the interface is drawn, as the pressed look exists only then. The
  // fixture's reset lets go of it.
  ASSERT_TRUE(UIEventSystem::PointerDown(scene, {200, 0}));
  RecordingContext context;
  UIRenderer::DrawInterface(scene, context);
  // In tree order: Back, Nested, Pressed, Locked and the list's content. The hidden, the disabled
  // and the world-space image are left out, and the indices used below rely on this order.
  ASSERT_EQ(context.batches.size(), 5u);
  // Vertices are recorded in the object's own coordinates, so the transform of their batch is
  // needed to find them on screen.
  const auto pixel = [&](std::size_t batch, Vector2 local) { return context.batches[batch].transform.Apply(local); };

  // The canvas centre is pixel (540, 960). As pixel y points down, 200 up becomes minus 200.
  ExpectNear(pixel(0, {0, 0}), {540 + 100, 960 - 200});
  EXPECT_EQ(context.batches[0].opacity, 1.0f);
  EXPECT_NEAR(context.batches[1].opacity, 0.25f, 1e-6f);
  // Pressed: shrunk about its centre and darker.
  ExpectNear(pixel(2, {0, 0}), {540 + 200, 960});
  ExpectNear(pixel(2, {50, 0}), {540 + 200 + 50 * pressed.PressScale(), 960});
  EXPECT_LT(context.batches[2].vertices[0].color.r, 1.0f);
  // Greyed: the red is washed out.
  const Color grey = context.batches[3].vertices[0].color;
  // For the plain red of the image this difference would be 1.
  EXPECT_LT(grey.r - grey.g, 0.3f);
  // Scroll content is clipped to the viewport.
  ASSERT_EQ(context.clips.size(), 1u);
  EXPECT_EQ(context.clips[0].size, (Vector2{300, 300}));
  // Clip depth and opacity are back where they started, so nothing drawn after this pass inherits
  // the list's clip or a group's alpha.
  EXPECT_EQ(context.clipDepth, 0);
  EXPECT_EQ(context.opacity(), 1.0f);
}
