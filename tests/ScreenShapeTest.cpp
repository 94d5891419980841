// Every shipped level pictured on the screen shapes players have, as the screenshot command
// draws it: the level's characters in the picture, no HUD element over a level's object, and
// ground (never sky) in the picture's bottom corners.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ToolEngine.h"
#include "objects/GameLevelObjects.h"
#include "platform/Application.h"
#include "platform/Joystick.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/OffscreenRenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIRect.h"
#include "ui/LevelPicture.h"
#include "ui/PlayingPanel.h"

namespace {

struct Screen {
  int width, height;
};
// Width over height runs from 0.25 (300x1200) through 0.5625 (540x960) to about 1.78 (960x540), so
// both very tall and wide views are covered.
constexpr Screen kScreens[] = {{540, 1170}, {540, 960}, {720, 960}, {960, 540}, {300, 1200}};

// A box in picture pixels (y down).
struct PixelBox {
  Vector2 min, max;
  // Strict comparisons mean that boxes sharing only an edge do not overlap: a HUD box ending at y
  // 100 and a level box starting at y 100 pass.
  bool Overlaps(const PixelBox& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
  // The far edges are inclusive, since max is a border and not a pixel index: on a 540 wide screen
  // a box may end at exactly 540.
  bool Inside(const Screen& screen) const {
    return min.x >= 0 && min.y >= 0 && max.x <= static_cast<float>(screen.width) && max.y <= static_cast<float>(screen.height);
  }
};

// Level y grows upwards and picture y downwards, so the low corner lands at the larger pixel y.
// Sorting each axis again restores min <= max, which Overlaps and Inside depend on.
PixelBox Through(LevelPicture& picture, Vector2 low, Vector2 high) {
  const Vector2 a = picture.ToPixel(low), b = picture.ToPixel(high);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

PixelBox CanvasToPixels(Vector2 low, Vector2 high) {
  const Vector2 a = UICanvas::ToPixels().Apply(low), b = UICanvas::ToPixels().Apply(high);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

struct Thing {
  std::string name;
  PixelBox box;
};

bool IsCharacter(ObjectTag tag) { return tag == ObjectTag::Player || tag == ObjectTag::Enemy || tag == ObjectTag::Hostage; }
bool IsTerrain(ObjectTag tag) { return tag == ObjectTag::Ground || tag == ObjectTag::Unbreakable; }

// What a player must see of the level: every collider, where the ground under the whole level
// counts only with its surface (the strip a rocket or a character meets).
std::vector<Thing> LevelThings(LevelPicture& picture, std::vector<Thing>& characters) {
  std::vector<Collider2D*> colliders;
  for (const auto& root : picture.engine().scene().roots()) root->GetComponentsInChildren(colliders);
  // Starts above any real level coordinate. The lowest terrain bottom must be known before the
  // second loop, because which colliders get cut to their surface depends on it.
  float lowest = 1e9f;
  for (const Collider2D* collider : colliders)
    if (IsTerrain(collider->gameObject().tag)) lowest = std::min(lowest, collider->bounds().min().y);
  std::vector<Thing> things;
  for (const Collider2D* collider : colliders) {
    const GameObject& object = collider->gameObject();
    // Triggers do not count as things to see, except on characters, which must be visible whatever
    // kind of collider they carry.
    if (collider->isTrigger() && !IsCharacter(object.tag)) continue;
    const Bounds2D bounds = collider->bounds();
    Vector2 low = bounds.min();
    // With the lowest terrain at -10, ground from -10 to 0 is cut to the strip from -0.5 to 0,
    // while a ledge from 2 to 3 keeps its full box. The 0.01 absorbs rounding between blocks that
    // share the same bottom.
    if (IsTerrain(object.tag) && low.y <= lowest + 0.01f) low.y = bounds.max().y - 0.5f;
    const Thing thing{object.name, Through(picture, low, bounds.max())};
    things.push_back(thing);
    if (IsCharacter(object.tag)) characters.push_back(thing);
  }
  return things;
}

// Everything the HUD draws, and the joystick's base, in picture pixels.
std::vector<Thing> HudThings() {
  std::vector<Thing> things;
  std::vector<Renderer*> renderers;
  // Needs a level being played: the panel's Instance is used without a null check.
  PlayingPanel::Instance->gameObject().GetComponentsInChildren(renderers);
  for (const Renderer* renderer : renderers) {
    const UIRect* rect = renderer->gameObject().GetComponent<UIRect>();
    // Skips what is not interface drawing, is switched off, or has no fixed box of its own. The
    // null test on rect has to come before rect->stretch is read.
    if (renderer->space != RenderSpace::Interface || !renderer->enabled() || !rect || rect->stretch) continue;
    const Rect box = rect->CanvasRect();
    things.push_back({renderer->gameObject().name, CanvasToPixels({box.left(), box.bottom()}, {box.right(), box.top()})});
  }
  if (const Joystick* joystick = PlayingPanel::Instance->joystick; joystick && joystick->IsShown()) {
    // The round base is tested as its enclosing square, so the check is slightly stricter than the
    // circle at its corners.
    const Vector2 reach{joystick->baseRadius, joystick->baseRadius};
    things.push_back({"joystick", CanvasToPixels(joystick->BasePosition() - reach, joystick->BasePosition() + reach)});
  }
  return things;
}

// Red sits in the top byte, then green, then blue. 0x8B5A2BFF gives 139 > 90 > 43 with red 96
// above blue, so it passes; a sky blue such as 0x87CEEBFF fails at red > green.
bool Earthy(uint32_t pixel) {
  const int r = static_cast<int>(pixel >> 24), g = static_cast<int>(pixel >> 16 & 0xFF), b = static_cast<int>(pixel >> 8 & 0xFF);
  return r > g && g > b && r > b + 30;
}

// Counts upwards from 1 and stops at the first missing number, so levels 1, 2 and 4 would give 2
// and leave level 4 untested.
int ShippedNormalLevels() {
  int count = 0;
  while (std::filesystem::exists(Application::AssetsFolder() / "levels" / "Normal" /
                                 ("Level (" + std::to_string(count + 1) + ").tmj")))
    ++count;
  return count;
}

class ScreenShape : public ::testing::TestWithParam<int> {};

TEST_P(ScreenShape, TheLevelFitsBetweenTheHudStripsOnEveryShape) {
  const int number = GetParam();
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(::testing::Message() << "level " << number << " at " << screen.width << "x" << screen.height);
    // Built anew for each screen, because the options are moved into the picture.
    GameOptions options;
    options.levelLoader = LoadGameLevel;
    LevelPicture picture(screen.width, screen.height, ToolEngine(1), std::move(options));
    std::string error;
    ASSERT_TRUE(picture.Play("normal:" + std::to_string(number), {}, 1.0, error)) << error;
    const auto drawn = picture.Draw(error);
    ASSERT_TRUE(drawn) << error;

    std::vector<Thing> characters;
    const std::vector<Thing> level = LevelThings(picture, characters);
    ASSERT_GE(characters.size(), 2u) << "the player and at least one enemy";
    for (const Thing& character : characters) EXPECT_TRUE(character.box.Inside(screen)) << character.name << " is cut off";
    for (const Thing& thing : level) EXPECT_TRUE(thing.box.Inside(screen)) << thing.name << " is cut off";
    for (const Thing& hud : HudThings())
      for (const Thing& thing : level) EXPECT_FALSE(hud.box.Overlaps(thing.box)) << hud.name << " covers " << thing.name;

    // One pixel in from the border: on 540x1170 the samples are (1, 1168) and (538, 1168).
    const int bottom = screen.height - 2;
    EXPECT_TRUE(Earthy(drawn->Pixel(1, bottom))) << "ground reaches the bottom left corner";
    EXPECT_TRUE(Earthy(drawn->Pixel(screen.width - 2, bottom))) << "ground reaches the bottom right corner";
  }
}

// The end of Range is exclusive, hence the + 1 to include the last level. The files are counted
// when the tests are registered, before any of them runs.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, ScreenShape, ::testing::Range(1, ShippedNormalLevels() + 1));

}  // namespace
