/*
 * Runs a loading screen frame by frame in a test world and checks how its bar, percent text and
 * caption follow the load. The fixture wires the screen to its interface objects and gives it
 * steps that count their calls, plus a callback that notes when the main scene is activated. Build
 * comes first in tests that run frames, and further steps are added before the first frame. A step
 * that returns false is called again on the next frame and holds back those after it.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "ui/LoadingScene.h"

namespace {

class LoadingSceneTest : public ::testing::Test {
 public:
  // Passing 0 leaves the step list empty for tests that add their own. The scene holds the
  // component, and `loading` merely points to it.
  LoadingScene& Build(int steps) {
    GameObject& root = world.engine->scene().CreateObject("Loading");
    loading = &root.AddComponent<LoadingScene>();
    loading->loadingText = &world.engine->scene().CreateObject("caption", &root).AddComponent<Text>();
    loading->percentText = &world.engine->scene().CreateObject("percent", &root).AddComponent<Text>();
    loading->fillImg = &world.engine->scene().CreateObject("bar", &root).AddComponent<Image>();
    loading->rocketIcon = &world.engine->scene().CreateObject("rocket", &root).AddComponent<UIRect>();
    // A height other than zero lets a test see that the rocket moves sideways only: it ends at
    // (641, 12).
    loading->rocketIcon->offset = {0, 12};
    for (int i = 0; i < steps; ++i) loading->mainSceneSteps.push_back({"step " + std::to_string(i), [this] {
                                     ++stepsRun;
                                     return true;
                                   }});
    loading->activateMainScene = [this] { activatedAt = world.engine->time().time; };
    return *loading;
  }

  TestWorld world;
  LoadingScene* loading = nullptr;
  int stepsRun = 0;
  // Negative means not activated yet, since world time doesn't go below zero.
  double activatedAt = -1.0;
};

TEST_F(LoadingSceneTest, PercentTexts) {
  for (const auto& [value, text] : std::vector<std::pair<int, std::string>>{{0, "00%"}, {5, "05%"}, {9, "09%"}, {10, "10%"}, {42, "42%"}, {100, "100%"}})
    EXPECT_EQ(LoadingScene::toPercent(value), text);
}

TEST_F(LoadingSceneTest, AnInstantLoadStillFillsTheBarForFourSeconds) {
  Build(0);
  world.Frame();
  // Loading begins at the end of the first frame; the bar moves from the next.
  EXPECT_TRUE(loading->isLoading);
  EXPECT_EQ(loading->percentText->text, "");
  world.Frame();
  EXPECT_EQ(loading->percentText->text, "00%");
  std::vector<int> shown;
  // The limit of 10 seconds makes a load that never finishes fail at the assertion below instead
  // of looping forever.
  while (activatedAt < 0.0 && world.engine->time().time < 10.0) {
    world.Frame();
    shown.push_back(loading->percent);
  }
  ASSERT_GE(activatedAt, 0.0);
  EXPECT_GE(activatedAt, 4.0);
  EXPECT_LT(activatedAt, 4.2);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(loading->percentText->text, "100%");
  EXPECT_FLOAT_EQ(loading->fillImg->fillAmount, 1.0f);
  EXPECT_EQ(loading->rocketIcon->offset, (Vector2{641.0f, 12.0f}));
}

TEST_F(LoadingSceneTest, TheBarFollowsTheStepsAndWaitsForThem) {
  Build(300);  // one step per frame: five seconds of loading
  world.Run(2.0);
  // At 60 frames a second, two seconds cover about 120 of the 300 steps, so the load is still
  // under way when the bar is compared with its target.
  EXPECT_LT(stepsRun, 300);
  EXPECT_LE(loading->currentValue, loading->targetValue + 1e-6f);
  world.Run(5.0);
  EXPECT_EQ(stepsRun, 300);
  EXPECT_GE(activatedAt, 5.0);
}

TEST_F(LoadingSceneTest, AStepThatIsNotCompleteRunsAgainEachFrameAndHoldsTheBar) {
  Build(0);
  int calls = 0;
  bool workerDone = false;
  // Captures locals by reference, which holds because frames run only inside this test's body.
  loading->mainSceneSteps.push_back({"waits for a worker", [&] {
                                       ++calls;
                                       return workerDone;
                                     }});
  loading->mainSceneSteps.push_back({"after it", [this] {
                                       ++stepsRun;
                                       return true;
                                     }});
  world.Run(6.0);
  // Six seconds are about 360 frames; 350 leaves room for the first frames, before loading begins.
  EXPECT_GE(calls, 350);
  EXPECT_EQ(stepsRun, 0);
  EXPECT_FLOAT_EQ(loading->currentValue, 0.0f);
  EXPECT_LT(activatedAt, 0.0);
  workerDone = true;
  world.Run(5.0);
  // Exactly one call: a step that has returned true isn't run again.
  EXPECT_EQ(stepsRun, 1);
  EXPECT_GE(activatedAt, 0.0);
}

TEST_F(LoadingSceneTest, TheCaptionCyclesEveryThreeTenthsAndStopsWithTheLoad) {
  Build(0);
  world.Frame();
  world.Frame();
  std::vector<std::string> captions{loading->loadingText->text};
  for (int i = 0; i < 5; ++i) {
    world.Run(0.3);
    captions.push_back(loading->loadingText->text);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Loading .", "Loading ..", "Loading ...", "Loading ", "Loading .",
                                                "Loading .."}));
  world.Run(5.0);
  const std::string last = loading->loadingText->text;
  // Five caption periods, not four: the captions repeat after 4 × 0.3 = 1.2 seconds, so a wait of
  // that length would show the same text even if they were still cycling.
  world.Run(1.5);
  EXPECT_EQ(loading->loadingText->text, last);
}

}  // namespace
