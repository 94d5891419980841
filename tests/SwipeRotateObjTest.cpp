// The swipe-turned object: idle turn, swipe by the first touch, and what stops a swipe.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TestWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "ui/SwipeRotateObj.h"

namespace {

// An object turned by a swipe component, in an engine of its own (one engine at a time).
struct Turntable {
  static constexpr float kBaseScaleX = 2.0f;

  Turntable() {
    turned.localScale = {kBaseScaleX, 3.0f};
    swipe.ObjectToRotate = &turned;
  }

  // The object is turned `yaw` degrees and shown so.
  void ExpectYaw(float yaw) {
    EXPECT_NEAR(swipe.yaw(), yaw, 1e-3f);
    EXPECT_NEAR(turned.localScale.x, kBaseScaleX * std::cos(yaw * std::numbers::pi_v<float> / 180.0f), 1e-4f);
    EXPECT_EQ(turned.localScale.y, 3.0f);
  }
  // A finger goes down, the element is pressed, and the frame runs.
  void PressAndSwipe(Vector2 at) {
    touches.Down(1, at);
    swipe.OnPointerDownAction();
    world.Frame();
  }

  TestWorld world;
  Touches& touches = world.engine->touches();
  Transform& turned = world.engine->scene().CreateObject("turned").transform();
  SwipeRotateObj& swipe = world.engine->scene().CreateObject("swipe area").AddComponent<SwipeRotateObj>();
};

TEST(SwipeRotateObjTest, UntouchedItTurnsBySpeedEachFrameWithinOneTurn) {
  struct Case {
    float speed;
    int frames;
    float yaw;
  };
  for (const Case& c : {Case{0.5f, 1, 0.5f}, Case{0.5f, 3, 1.5f}, Case{45.0f, 2, 90.0f}, Case{60.0f, 3, 180.0f},
                        Case{100.0f, 4, 40.0f}, Case{-30.0f, 5, -150.0f}}) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + ", frames " + std::to_string(c.frames));
    Turntable t;
    t.swipe.rotateSpeed = c.speed;
    for (int i = 0; i < c.frames; ++i) t.world.Frame();
    t.ExpectYaw(c.yaw);
  }
}

TEST(SwipeRotateObjTest, ASwipeTurnsAgainstTheFirstTouchsHorizontalMovement) {
  Turntable t;
  t.PressAndSwipe({100, 500});
  EXPECT_TRUE(t.swipe.bIsTouching);
  t.ExpectYaw(0.0f);  // the frame the finger went down it has not moved

  t.touches.Move(1, {130, 500});
  t.touches.Move(1, {140, 450});
  t.world.Frame();
  t.ExpectYaw(-20.0f);

  t.world.Frame();
  t.ExpectYaw(-20.0f);  // a finger at rest holds the object

  t.swipe.rotateSpeed = 2.0f;
  t.touches.Move(1, {130, 900});
  t.world.Frame();
  t.ExpectYaw(0.0f);
}

TEST(SwipeRotateObjTest, OnlyTheFirstTouchTurns) {
  Turntable t;
  t.PressAndSwipe({100, 500});
  t.touches.Down(2, {300, 500});
  t.touches.Move(2, {400, 500});
  t.world.Frame();
  t.ExpectYaw(0.0f);
}

TEST(SwipeRotateObjTest, APressWithoutATouchDoesNotStartASwipe) {
  Turntable t;
  t.swipe.OnPointerDownAction();
  EXPECT_FALSE(t.swipe.bIsTouching);
}

TEST(SwipeRotateObjTest, TheFirstTouchEndingStopsTheSwipe) {
  for (const bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "released");
    Turntable t;
    t.PressAndSwipe({100, 500});
    t.touches.Move(1, {90, 500});
    if (cancelled)
      t.touches.CancelAll();
    else
      t.touches.Up(1, {80, 500});
    t.world.Frame();
    EXPECT_FALSE(t.swipe.bIsTouching);
    t.ExpectYaw(0.0f);  // the last movement does not turn it

    t.world.Frame();
    t.ExpectYaw(0.5f);
  }
}

TEST(SwipeRotateObjTest, PointerUpStopsTheSwipeWhileTheFingerStaysDown) {
  Turntable t;
  t.PressAndSwipe({100, 500});
  t.swipe.OnPointerUpAction();
  EXPECT_FALSE(t.swipe.bIsTouching);
  t.touches.Move(1, {200, 500});
  t.world.Frame();
  t.ExpectYaw(0.5f);
}

TEST(SwipeRotateObjTest, WithNoTouchLeftAPressedSwipeIdles) {
  Turntable t;
  t.swipe.bIsTouching = true;
  t.world.Frame();
  t.ExpectYaw(0.5f);
  EXPECT_TRUE(t.swipe.bIsTouching);  // only an ending touch or pointer up stops it
}

}  // namespace
