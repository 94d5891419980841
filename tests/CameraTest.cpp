#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "player/CameraController.h"
#include "player/CameraManager.h"
#include "player/CameraShake.h"
#include "player/CameraZoom.h"

namespace {

class CameraTest : public ::testing::Test {
 public:
  ~CameraTest() override { Camera::SetScreenSize(540, 960); }

  // A main camera with zoom and shake, on a screen of the given size, started.
  void Build(int width, int height) {
    Camera::SetScreenSize(width, height);
    GameObject& cameraObject = world.engine->scene().CreateObject("Main Camera");
    camera = &cameraObject.AddComponent<Camera>();
    zoom = &cameraObject.AddComponent<CameraZoom>();
    shake = &cameraObject.AddComponent<CameraShake>();
    world.engine->scene().CreateObject("CameraManager").AddComponent<CameraManager>().mainCam = camera;
    world.Frame();
  }

  TestWorld world;
  Camera* camera = nullptr;
  CameraZoom* zoom = nullptr;
  CameraShake* shake = nullptr;
};

TEST_F(CameraTest, ZoomsToTheLevelSizeAtItsSpeed) {
  struct Case {
    int width, height;
    float target;  // after the narrow-screen adjustment
  };
  for (const Case c : {Case{540, 960, 12.0f}, Case{450, 1000, 15.0f}}) {
    SCOPED_TRACE(c.width);
    Build(c.width, c.height);
    CameraZoom::ResetZoomHandle();
    const float start = camera->orthographicSize;
    CameraZoom::ZoomSize_Handle(12);
    EXPECT_TRUE(CameraZoom::IsZooming());
    const double seconds = (c.target - start) / zoom->zoomSpeed;
    world.Run(seconds - 1.0 / 60);
    EXPECT_TRUE(CameraZoom::IsZooming());
    EXPECT_LT(camera->orthographicSize, c.target);
    world.Run(1.0 / 60);
    EXPECT_FALSE(CameraZoom::IsZooming());
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.target);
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
  world.Run(2.0);
  EXPECT_FLOAT_EQ(camera->orthographicSize, zoom->maxZoom);
  EXPECT_TRUE(CameraZoom::IsZooming());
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
  CameraShake::ShakeHandle(1.0f, 5.0f);
  world.Run(0.5);
  EXPECT_FALSE(shake->isShaking) << "the first shake's length holds";
  EXPECT_EQ(camera->transform().localPosition, (Vector2{1, 2}));
  EXPECT_EQ(done, 1);
  CameraShake::RemoveShakeDoneListener(listener);
}

}  // namespace

TEST_F(CameraTest, ALevelStartPutsTheMainCameraBackAtItsStart) {
  Build(540, 960);
  camera->transform().localPosition = {0, 1};
  CameraController& controller = world.engine->scene().CreateObject("CameraController").AddComponent<CameraController>();
  controller.mainCam = camera;
  world.Frame();
  GameObject& pivot = world.engine->scene().CreateObject("Pivot");
  pivot.transform().localPosition = {3, 3};
  camera->gameObject().SetParent(&pivot);
  camera->transform().localPosition = {2, 0};
  controller.Handle_StartLevel();
  EXPECT_EQ(camera->gameObject().parent(), nullptr);
  EXPECT_NEAR(camera->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(camera->transform().position().x, 0, 1e-5);
}
