/*
 * Checks how the camera zooms to a level, frames its content, shakes and returns to its start. The
 * CameraTest cases call Build first, which makes the camera and its helpers, then steer them
 * through static handles and advance the world frame by frame. The CameraFraming cases call the
 * framing calculations directly on given bounds or on a small scene. Screen sizes are static state
 * shared between tests, so whoever changes one puts it back.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UICanvas.h"
#include "player/CameraController.h"
#include "player/CameraFraming.h"
#include "player/CameraManager.h"
#include "player/CameraShake.h"
#include "player/CameraZoom.h"

namespace {

class CameraTest : public ::testing::Test {
 public:
  // The size outlives the test's world, so the usual 540 × 960 is restored for whatever test runs
  // next.
  ~CameraTest() override { Camera::SetScreenSize(540, 960); }

  // A main camera with zoom and shake, on a screen of the given size, started.
  void Build(int width, int height) {
    // The screen size is set before the camera exists, and the manager gets its camera before the
    // first frame, so both are in place when the components start.
    Camera::SetScreenSize(width, height);
    GameObject& cameraObject = world.engine->scene().CreateObject("Main Camera");
    camera = &cameraObject.AddComponent<Camera>();
    zoom = &cameraObject.AddComponent<CameraZoom>();
    shake = &cameraObject.AddComponent<CameraShake>();
    world.engine->scene().CreateObject("CameraManager").AddComponent<CameraManager>().mainCam = camera;
    world.Frame();
  }

  TestWorld world;
  // Null until Build runs. The scene owns these components; a test that destroys the camera must
  // call Build again before using the pointers.
  Camera* camera = nullptr;
  CameraZoom* zoom = nullptr;
  CameraShake* shake = nullptr;
};

TEST_F(CameraTest, ZoomsToTheLevelSizeAtItsSpeed) {
  struct Case {
    int width, height;
    float target;  // after the narrow-screen adjustment
  };
  // A screen narrower than 540 / 960 = 0.5625 needs a larger size to show the same width. For 450
  // × 1000 the aspect is 0.45, and 12 × 0.5625 / 0.45 = 15.
  for (const Case c : {Case{540, 960, 12.0f}, Case{450, 1000, 15.0f}}) {
    SCOPED_TRACE(c.width);
    Build(c.width, c.height);
    CameraZoom::ResetZoomHandle();
    const float start = camera->orthographicSize;
    CameraZoom::ZoomSize_Handle(12);
    EXPECT_TRUE(CameraZoom::IsZooming());
    // Distance divided by speed gives the exact duration. The run stops one frame short of it,
    // where the zoom must still be going, and one more frame must finish it.
    const double seconds = (c.target - start) / zoom->zoomSpeed;
    world.Run(seconds - 1.0 / 60);
    EXPECT_TRUE(CameraZoom::IsZooming());
    EXPECT_LT(camera->orthographicSize, c.target);
    world.Run(1.0 / 60);
    EXPECT_FALSE(CameraZoom::IsZooming());
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.target);
    // Both the camera and the manager go, so the next Build starts without leftovers from this
    // screen size.
    world.engine->scene().Destroy(camera->gameObject());
    world.engine->scene().Destroy(CameraManager::instance->gameObject());
    world.Frame();
  }
}

TEST_F(CameraTest, ATargetBeyondTheBoundsStopsAtTheBoundAndKeepsZooming) {
  Build(540, 960);
  CameraZoom::ResetZoomHandle();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
  CameraZoom::ZoomSize_Handle(65);
  // The size stops at maxZoom and never gets to 65. Zooming ends on reaching the target, so it is
  // still reported as going on.
  world.Run(2.0);
  EXPECT_FLOAT_EQ(camera->orthographicSize, zoom->maxZoom);
  EXPECT_TRUE(CameraZoom::IsZooming());
}

TEST_F(CameraTest, AResizedScreenFramesTheLevelAgainAtOnce) {
  Build(540, 960);
  UICanvas::SetScreenSize(540, 960);
  const Bounds2D content{{0.0f, -1.0f}, {11.0f, 12.0f}};
  CameraZoom::ResetZoomHandle();
  CameraZoom::ZoomSize_Handle(10);
  CameraZoom::FrameLevel_Handle(content);
  world.Run(1.0);
  // Fit is called with what the camera should have used: aspect 540 / 960, a canvas 1920 high and
  // the level size 10 as the smallest view.
  const CameraFraming::View before = CameraFraming::Fit(content, 0.5625f, 1920, 10);
  EXPECT_NEAR(camera->orthographicSize, before.size, 1e-3f);
  EXPECT_NEAR(camera->transform().position().y, before.centre.y, 1e-3f);

  // Camera and canvas each keep their own screen size, and framing depends on both, so both change
  // before the refit.
  Camera::SetScreenSize(540, 1170);
  UICanvas::SetScreenSize(540, 1170);
  CameraZoom::Refit_Handle();
  const float aspect = 540.0f / 1170.0f;
  // The smallest size grows as the screen narrows: 10 × 0.5625 / (540 / 1170) is about 12.19. No
  // frame runs between the refit and the checks, so the new view must be set within the call.
  const CameraFraming::View after = CameraFraming::Fit(content, aspect, UICanvas::size().y, 10 * 0.5625f / aspect);
  EXPECT_FALSE(CameraZoom::IsZooming());
  EXPECT_NEAR(camera->orthographicSize, after.size, 1e-3f);
  EXPECT_NEAR(camera->transform().position().y, after.centre.y, 1e-3f);
  // The fixture's destructor resets the camera's size but not the canvas's, so that is done here.
  UICanvas::SetScreenSize(540, 960);
}

TEST_F(CameraTest, ASecondShakeDuringAShakeDoesNotChangeIt) {
  Build(540, 960);
  camera->transform().localPosition = {1, 2};
  int done = 0;
  const int listener = CameraShake::AddShakeDoneListener([&done] { ++done; });
  CameraShake::ShakeHandle(0.3f, 0.2f);
  world.Frame();
  EXPECT_TRUE(shake->isShaking);
  EXPECT_NE(camera->transform().localPosition, (Vector2{1, 2}));
  // Both values are larger than the first call's and larger than the 0.5 s run that follows. Had
  // this call taken over, the shake would still be going at the checks.
  CameraShake::ShakeHandle(1.0f, 5.0f);
  world.Run(0.5);
  EXPECT_FALSE(shake->isShaking) << "the first shake's length holds";
  // The comparison is exact: the camera must return to its old position, not merely near it.
  EXPECT_EQ(camera->transform().localPosition, (Vector2{1, 2}));
  EXPECT_EQ(done, 1);
  // The listener refers to the local counter, so it must be removed before the test returns.
  CameraShake::RemoveShakeDoneListener(listener);
}

}  // namespace

TEST_F(CameraTest, ALevelStartPutsTheMainCameraBackAtItsStart) {
  Build(540, 960);
  camera->transform().localPosition = {0, 1};
  CameraController& controller = world.engine->scene().CreateObject("CameraController").AddComponent<CameraController>();
  controller.mainCam = camera;
  // The controller runs its first frame with the camera at {0, 1}; that is the start it must bring
  // back later.
  world.Frame();
  GameObject& pivot = world.engine->scene().CreateObject("Pivot");
  pivot.transform().localPosition = {3, 3};
  camera->gameObject().SetParent(&pivot);
  // Under the pivot this is world position {5, 3}. The level start must both detach the camera and
  // move it, since undoing one alone would leave it in the wrong place.
  camera->transform().localPosition = {2, 0};
  controller.Handle_StartLevel();
  EXPECT_EQ(camera->gameObject().parent(), nullptr);
  EXPECT_NEAR(camera->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(camera->transform().position().x, 0, 1e-5);
}

namespace {

// A level of 11 × 20 world units whose content spans `content`, framed on each screen shape.
TEST(CameraFraming, TheContentFitsBetweenTheHudStripsOnEveryShape) {
  struct Screen {
    float aspect, canvasHeight;
  };
  const Bounds2D content{{0.0f, -1.0f}, {11.0f, 12.0f}};
  // The canvas heights follow 1080 / aspect but do not go below 1920: 0.25 gives 4320, while 0.75
  // would give 1440 and so uses 1920.
  for (const Screen screen : {Screen{0.4615f, 2340}, Screen{0.5625f, 1920}, Screen{0.75f, 1920}, Screen{1.778f, 1920},
                              Screen{0.25f, 4320}}) {
    SCOPED_TRACE(::testing::Message() << "aspect " << screen.aspect);
    // With 0 the content alone decides the size; the larger values check that the lower limit is
    // kept without losing the fit.
    for (const float smallest : {0.0f, 10.0f, 16.0f}) {
      const CameraFraming::View view = CameraFraming::Fit(content, screen.aspect, screen.canvasHeight, smallest);
      EXPECT_GE(view.size, smallest);
      // Free returns the part of the view left between the HUD strips. The content has to lie
      // inside it on all four sides, with a small allowance for rounding.
      const Bounds2D free = CameraFraming::Free(view, screen.aspect, screen.canvasHeight);
      EXPECT_LE(free.min().x, content.min().x + 1e-3f);
      EXPECT_GE(free.max().x, content.max().x - 1e-3f);
      EXPECT_LE(free.min().y, content.min().y + 1e-3f);
      EXPECT_GE(free.max().y, content.max().y - 1e-3f);
      // The content stands on the band: the ground meets the band's top.
      EXPECT_NEAR(free.min().y, content.min().y, 1e-3f);
    }
  }
}

TEST(CameraFraming, ThePlayerCountsWhereItWasJustPlaced) {
  TestWorld world;
  Scene& scene = world.engine->scene();
  GameObject& level = scene.CreateObject("level");
  GameObject& floor = scene.CreateObject("floor", &level);
  floor.tag = ObjectTag::Ground;
  floor.transform().SetPosition({0, -8});
  // Centred at -8 and 4 high, the floor has its top at -6.
  floor.AddComponent<BoxCollider2D>().SetSize({11, 4});
  GameObject& player = scene.CreateObject("Player");
  player.AddComponent<BoxCollider2D>().SetSize({1, 2});
  player.transform().SetPosition({0, -30});
  world.Frame();  // simulated far below, then put on the floor
  // No frame follows this move, so anything worked out in the last frame still refers to y = -30.
  // LevelContent must go by the transform's present position. The player is not a child of the
  // level, which is why it is passed separately.
  player.transform().SetPosition({-3, -6});

  const Bounds2D content = CameraFraming::LevelContent(level, &player);
  // Collider boxes carry a skin of 0.01.
  EXPECT_NEAR(content.min().y, -6.0f - CameraFraming::kGroundDepth, 0.02f) << "the floor counts with its top only";
  // The floor's top at -6 plus the player's height of 2 gives -4.
  EXPECT_NEAR(content.max().y, -4.0f, 0.03f) << "the player stands on the floor";
  EXPECT_NEAR(content.min().x, -5.5f, 0.02f);
  // The width is the floor's, 5.5 to each side; the player at x = -3 lies within it.
  EXPECT_NEAR(content.max().x, 5.5f, 0.02f);
}

}  // namespace
