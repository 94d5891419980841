/*
 * Checks the on-screen stick by feeding it finger positions and reading back its press state,
 * direction and handle position. The settings in the fixture fix the arithmetic: the direction is
 * the finger's offset from the base divided by the 80-unit range, cut to length one, and zero
 * within a tenth of that range. The stick takes presses only after TurnOn, and a press lasts until
 * it is released, turned off or hidden. Scripted input drives the same joystick by angle and
 * magnitude.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Joystick.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr Vector2 kNormal{500.0f, 200.0f};
constexpr Vector2 kTutorial{300.0f, 320.0f};

class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() : object(world.engine->scene().CreateObject("Joystick")), joystick(object.AddComponent<Joystick>()) {
    joystick.baseRadius = 120.0f;
    joystick.handleRange = 80.0f;
    joystick.deadZone = 0.1f;
    joystick.normalAnchor = kNormal;
    joystick.tutorialAnchor = kTutorial;
  }

  void ExpectDirection(Vector2 expected) {
    EXPECT_NEAR(joystick.Direction().x, expected.x, 1e-5f);
    EXPECT_NEAR(joystick.Direction().y, expected.y, 1e-5f);
  }

  // Members are initialised in this order: the world must come before the object taken from its
  // scene, and the object before the joystick added to it.
  TestWorld world;
  GameObject& object;
  Joystick& joystick;
};

}  // namespace

TEST_F(JoystickTest, TurnOnPlacesTheBaseByTheGamesCondition) {
  struct Case {
    const char* what;
    std::function<bool()> useTutorial;
    Vector2 base;
  };
  const Case cases[] = {
      {"no condition", nullptr, kNormal},
      {"later level", [] { return false; }, kNormal},
      {"tutorial level", [] { return true; }, kTutorial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    joystick.TurnOff();
    joystick.useTutorialAnchor = c.useTutorial;
    EXPECT_FALSE(joystick.IsShown());
    joystick.TurnOn();
    EXPECT_TRUE(joystick.IsShown());
    EXPECT_EQ(joystick.BasePosition(), c.base);
    EXPECT_EQ(joystick.HandlePosition(), c.base);
  }
  // The last case left a condition that returns true, so ending at the normal anchor shows that
  // these direct calls do not consult it.
  joystick.SetupPositionTut();
  EXPECT_EQ(joystick.BasePosition(), kTutorial);
  joystick.SetupPositionNormal();
  EXPECT_EQ(joystick.BasePosition(), kNormal);
}

TEST_F(JoystickTest, DirectionFollowsTheFingerUpToLengthOne) {
  joystick.TurnOn();
  ASSERT_TRUE(joystick.PointerDown(kNormal + Vector2{40, 0}));
  EXPECT_TRUE(joystick.IsMouseDown());
  ExpectDirection({0.5f, 0.0f});

  joystick.PointerMove(kNormal + Vector2{300, 400});  // far outside the range, at 3-4-5
  ExpectDirection({0.6f, 0.8f});
  EXPECT_NEAR(joystick.DirectionSqrMagnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(joystick.HandlePosition().x, kNormal.x + 48, 1e-3f);
  EXPECT_NEAR(joystick.HandlePosition().y, kNormal.y + 64, 1e-3f);

  joystick.PointerMove(kNormal + Vector2{7, 0});  // 7/80 is inside the dead zone
  ExpectDirection({0.0f, 0.0f});
  EXPECT_TRUE(joystick.IsMouseDown()) << "the dead zone keeps the press";
  // 9/80 = 0.1125 is just past the dead zone of 0.1, and that plain quotient is expected: lengths
  // beyond the zone are not rescaled to start from zero.
  joystick.PointerMove(kNormal + Vector2{0, -9});
  ExpectDirection({0.0f, -9.0f / 80.0f});

  joystick.PointerUp();
  EXPECT_FALSE(joystick.IsMouseDown());
  ExpectDirection({0.0f, 0.0f});
  EXPECT_EQ(joystick.HandlePosition(), kNormal);
}

TEST_F(JoystickTest, PressesCountOnlyOnTheShownBase) {
  EXPECT_FALSE(joystick.PointerDown(kNormal)) << "hidden until turned on";
  joystick.TurnOn();
  // One unit beyond the base radius of 120. The refused press must leave no trace, so the move
  // after it gives no direction.
  EXPECT_FALSE(joystick.PointerDown(kNormal + Vector2{121, 0}));
  joystick.PointerMove(kNormal + Vector2{40, 0});
  EXPECT_FALSE(joystick.IsMouseDown());
  ExpectDirection({0.0f, 0.0f});

  object.SetActive(false);
  EXPECT_FALSE(joystick.PointerDown(kNormal));
  object.SetActive(true);

  // 119 is inside the base but beyond the handle range of 80, so the press is accepted and the
  // direction cut to length one. No second TurnOn is needed after the object is active again.
  ASSERT_TRUE(joystick.PointerDown(kNormal + Vector2{0, 119}));
  EXPECT_FALSE(joystick.PointerDown(kNormal + Vector2{-40, 0})) << "a second finger does not take over";
  ExpectDirection({0.0f, 1.0f});
  object.SetActive(false);
  EXPECT_FALSE(joystick.IsMouseDown()) << "a hidden HUD lets go";
}

TEST_F(JoystickTest, TurnOffClearsThePressAndHides) {
  joystick.TurnOn();
  ASSERT_TRUE(joystick.PointerDown(kNormal + Vector2{-60, 0}));
  joystick.TurnOff();
  EXPECT_FALSE(joystick.IsMouseDown());
  EXPECT_EQ(joystick.DirectionSqrMagnitude(), 0.0f);
  EXPECT_EQ(joystick.HandlePosition(), joystick.BasePosition());
  EXPECT_FALSE(joystick.IsShown());
  joystick.PointerMove(kNormal + Vector2{60, 0});
  EXPECT_FALSE(joystick.IsMouseDown()) << "the finger still moving after TurnOff is not a press";
  ExpectDirection({0.0f, 0.0f});
}

TEST_F(JoystickTest, ScriptedPressesGiveTheAskedDirection) {
  ScriptedJoystickInput input(joystick);
  EXPECT_FALSE(input.Press(0.0f)) << "hidden joystick";
  joystick.TurnOn();
  struct Case {
    float angle;
    float magnitude;
    Vector2 direction;
  };
  const float half = std::numbers::sqrt2_v<float> / 2;
  // The last angle is 45 * 2^121 = 360 * 2^118, about 1.2e38, which still fits a float. Multiplied
  // by pi it is about 3.76e38, above the float maximum of about 3.4e38, so the turns have to be
  // taken off in degrees.
  const Case cases[] = {
      {0, 1, {1, 0}},          {90, 1, {0, 1}},           {180, 1, {-1, 0}},        {270, 1, {0, -1}},
      {45, 1, {half, half}},   {135, 0.5f, {-half / 2, half / 2}}, {-30, 0.4f, {0.4f * 0.8660254f, -0.2f}},
      {60, 2, {0.5f, 0.8660254f}},  // magnitude clamped to 1
      {10, 0.05f, {0, 0}},     // inside the dead zone
      {std::ldexp(45.0f, 121), 1, {1, 0}},  // a whole number of turns that overflows in radians
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " degrees, magnitude " << c.magnitude);
    ASSERT_TRUE(input.Press(c.angle, c.magnitude));
    EXPECT_TRUE(joystick.IsMouseDown());
    ExpectDirection(c.direction);
    input.Release();
    EXPECT_FALSE(joystick.IsMouseDown());
  }

  // A held press is moved, not pressed again.
  ASSERT_TRUE(input.Press(0.0f));
  ASSERT_TRUE(input.Press(90.0f, 0.5f));
  ExpectDirection({0.0f, 0.5f});
}
