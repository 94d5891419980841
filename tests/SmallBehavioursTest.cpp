// The small behaviours of level objects and interface pieces: the background switch, the
// tutorial hints and the screen-shape adapters.

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "objects/BackGroundController.h"
#include "objects/TurnOffTut.h"
#include "platform/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIRect.h"
#include "ui/ScaleCustom2.h"

namespace {

class SmallBehavioursTest : public GameFixture {
 public:
  Scene& scene() { return world->engine->scene(); }

  // The entries of the background list that are shown.
  static std::vector<int> Shown(const BackGroundController& controller) {
    std::vector<int> shown;
    for (size_t i = 0; i < controller.listBG.size(); ++i)
      if (controller.listBG[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }
};

TEST_F(SmallBehavioursTest, SettingALevelUpShowsItsBackgroundAlone) {
  AddLevels("Normal", 41);
  Launch();
  const BackGroundController& controller = BackGroundController::Build(scene());
  ASSERT_EQ(GameLinks::Get().background, &controller);
  struct Case {
    int level, entry;
  };
  for (const Case& c : {Case{40, 3}, Case{41, 0}, Case{10, 0}, Case{11, 1}, Case{21, 2}, Case{31, 3}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    PlayLevel(kLevelModeNormal, c.level);
    EXPECT_EQ(Shown(controller), std::vector<int>{c.entry});
  }
}

TEST_F(SmallBehavioursTest, ATutorialHintShowsOnTheFirstPlayOfItsLevelOnly) {
  const auto hint = [this](int mode, int level) -> GameObject& {
    GameObject& object = scene().CreateObject("hint");
    TurnOffTut& tut = object.AddComponent<TurnOffTut>();
    tut.mode = mode;
    tut.level = level;
    return object;
  };
  GameObject& first = hint(0, 5);
  world->Frame();
  EXPECT_TRUE(first.activeSelf());
  EXPECT_EQ(Prefs::GetInt("TUT0_5", 0), 1);

  GameObject& again = hint(0, 5);
  GameObject& otherLevel = hint(0, 6);
  GameObject& otherMode = hint(1, 5);
  world->Frame();
  EXPECT_FALSE(again.activeSelf()) << "shown already";
  EXPECT_TRUE(otherLevel.activeSelf());
  EXPECT_TRUE(otherMode.activeSelf());
}

TEST_F(SmallBehavioursTest, ScaleCustom2TakesTheEntryOfTheScreenShape) {
  struct Case {
    int width, height, entry;
  };
  for (const Case& screen : {Case{1080, 2400, 0}, Case{1080, 2280, 1}, Case{1080, 2160, 2}, Case{1080, 1920, 3},
                             Case{1200, 1920, 4}}) {
    SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
    Camera::SetScreenSize(screen.width, screen.height);
    GameObject& object = scene().CreateObject("panel");
    UIRect& rect = object.AddComponent<UIRect>();
    ScaleCustom2& adapter = object.AddComponent<ScaleCustom2>();
    adapter.bScale = true;
    adapter.bChangePosition = true;
    for (int i = 0; i < ScaleCustom2::kEntries; ++i) {
      adapter.scales[static_cast<size_t>(i)] = {1.0f + static_cast<float>(i), 1.0f};
      adapter.positions[static_cast<size_t>(i)] = {0, 10.0f * static_cast<float>(i)};
    }
    world->Frame();
    EXPECT_FLOAT_EQ(object.transform().localScale.x, 1.0f + static_cast<float>(screen.entry));
    EXPECT_FLOAT_EQ(rect.offset.y, 10.0f * static_cast<float>(screen.entry));
  }
  Camera::SetScreenSize(540, 960);
}

}  // namespace
