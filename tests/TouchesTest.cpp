// The touch list: phases over frames, movement per frame, order, cancelling.

#include <gtest/gtest.h>

#include "platform/Touches.h"

namespace {

void ExpectTouch(const Touches& touches, int index, int finger, TouchPhase phase, Vector2 position, Vector2 movement) {
  SCOPED_TRACE("touch " + std::to_string(index));
  // A failed ASSERT returns from this helper only, so a missing touch is reported without reading
  // past the list, and the calling test carries on with its next line.
  ASSERT_LT(index, touches.count());
  const Touch& touch = touches[index];
  EXPECT_EQ(touch.finger, finger);
  EXPECT_EQ(touch.phase, phase);
  EXPECT_EQ(touch.position, position);
  EXPECT_EQ(touch.movement, movement);
}

TEST(TouchesTest, ATouchBeginsMovesStandsAndEndsForOneFrame) {
  Touches touches;
  touches.Down(1, {100, 200});
  ExpectTouch(touches, 0, 1, TouchPhase::Began, {100, 200}, {});

  touches.NextFrame();
  ExpectTouch(touches, 0, 1, TouchPhase::Stationary, {100, 200}, {});

  touches.Move(1, {110, 195});
  touches.Move(1, {130, 190});
  // Both moves fall in one frame, so their movement adds up, from (100, 200) to (130, 190), while
  // the position is the last one given.
  ExpectTouch(touches, 0, 1, TouchPhase::Moved, {130, 190}, {30, -10});

  touches.NextFrame();
  ExpectTouch(touches, 0, 1, TouchPhase::Stationary, {130, 190}, {});

  touches.Up(1, {125, 190});
  // Up brings its own position, and that last step counts as movement: 125 - 130 = -5.
  ExpectTouch(touches, 0, 1, TouchPhase::Ended, {125, 190}, {-5, 0});
  EXPECT_EQ(touches.count(), 1);

  // An ended touch stays in the list for the rest of its frame so that it can still be read; the
  // next frame drops it.
  touches.NextFrame();
  EXPECT_EQ(touches.count(), 0);
}

TEST(TouchesTest, ATouchMovedInTheFrameItWentDownStillBegins) {
  Touches touches;
  touches.Down(1, {10, 10});
  // The move updates position and movement but must not turn Began into Moved, or whoever reads
  // the list once per frame would miss the press.
  touches.Move(1, {16, 12});
  ExpectTouch(touches, 0, 1, TouchPhase::Began, {16, 12}, {6, 2});
}

TEST(TouchesTest, TouchesStayInTheOrderTheyWentDown) {
  Touches touches;
  // Finger 3 goes down before finger 1, so an order by finger number would fail here.
  touches.Down(3, {1, 1});
  touches.Down(1, {2, 2});
  ASSERT_EQ(touches.count(), 2);
  EXPECT_EQ(touches[0].finger, 3);
  EXPECT_EQ(touches[1].finger, 1);

  touches.NextFrame();
  touches.Up(3, {1, 1});
  touches.Move(1, {5, 2});
  ExpectTouch(touches, 0, 3, TouchPhase::Ended, {1, 1}, {});
  ExpectTouch(touches, 1, 1, TouchPhase::Moved, {5, 2}, {3, 0});

  touches.NextFrame();
  ASSERT_EQ(touches.count(), 1);
  // Finger 1 was at index 1 and is now at 0, so an index names a touch within one frame only; the
  // finger number carries over.
  ExpectTouch(touches, 0, 1, TouchPhase::Stationary, {5, 2}, {});
}

TEST(TouchesTest, AFingerPressedAgainInTheFrameItLetGoIsANewTouch) {
  Touches touches;
  touches.Down(0, {10, 10});
  touches.NextFrame();
  touches.Up(0, {10, 10});
  // The list now holds two touches of finger 0. The move must reach the held one, giving 45 - 40 =
  // 5, and leave the ended one alone.
  touches.Down(0, {40, 10});
  touches.Move(0, {45, 10});
  ASSERT_EQ(touches.count(), 2);
  ExpectTouch(touches, 0, 0, TouchPhase::Ended, {10, 10}, {});
  ExpectTouch(touches, 1, 0, TouchPhase::Began, {45, 10}, {5, 0});
}

TEST(TouchesTest, PressesOutOfTurnAreIgnored) {
  Touches touches;
  touches.Move(2, {5, 5});
  touches.Up(2, {5, 5});
  EXPECT_EQ(touches.count(), 0) << "a finger that is not down";

  touches.Down(1, {10, 10});
  // The second press must neither add a touch nor shift the first one to (50, 50).
  touches.Down(1, {50, 50});
  ASSERT_EQ(touches.count(), 1) << "a finger that is down already";
  ExpectTouch(touches, 0, 1, TouchPhase::Began, {10, 10}, {});

  touches.Up(1, {10, 10});
  touches.Move(1, {20, 10});
  ExpectTouch(touches, 0, 1, TouchPhase::Ended, {10, 10}, {});
}

TEST(TouchesTest, CancellingLetsGoOfTheHeldTouchesForOneFrame) {
  Touches touches;
  touches.Down(1, {10, 10});
  touches.Down(2, {20, 20});
  touches.NextFrame();
  // Finger 1 is released first, so the cancel finds one touch already ended, which keeps its
  // phase, and one still held.
  touches.Up(1, {12, 10});
  touches.CancelAll();
  EXPECT_EQ(touches[0].phase, TouchPhase::Ended) << "released before the cancel";
  EXPECT_EQ(touches[1].phase, TouchPhase::Canceled);
  EXPECT_TRUE(touches[1].HasEnded());

  touches.Move(2, {30, 20});
  EXPECT_EQ(touches[1].movement, Vector2{}) << "a cancelled touch no longer follows its finger";

  touches.NextFrame();
  EXPECT_EQ(touches.count(), 0);
}

}  // namespace
