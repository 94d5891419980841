#pragma once
// The fingers on the screen this frame, oldest first, each with its phase and its movement
// during the frame. The window layer feeds presses by finger as they come; the engine calls
// NextFrame after each frame, so a touch that ended or was cancelled is seen for exactly one
// frame and movement is per frame. Positions are drawable pixels from the top-left corner.

#include <vector>

#include "platform/Vector2.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int finger = 0;    // the mouse is 0, fingers count from 1
  Vector2 position;
  Vector2 movement;  // since the previous frame, or since going down in this one
  TouchPhase phase = TouchPhase::Began;

  // Released or cancelled: the touch is gone after this frame.
  bool HasEnded() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

class Touches {
 public:
  // A press of a finger that is already down is ignored; a move or release of a finger that is
  // not down is ignored too.
  void Down(int finger, Vector2 position);
  void Move(int finger, Vector2 position);
  void Up(int finger, Vector2 position);
  // Every finger down lets go without a release (a lost focus).
  void CancelAll();
  // Drops the touches that ended; the others stand still until they move again.
  void NextFrame();

  int count() const { return static_cast<int>(touches_.size()); }
  const Touch& operator[](int index) const { return touches_[static_cast<size_t>(index)]; }

 private:
  // The touch of `finger` that has not ended, or null.
  Touch* Held(int finger);
  // Moves `touch` to `position`, adding the step to its movement this frame.
  static void Follow(Touch& touch, Vector2 position);

  std::vector<Touch> touches_;
};
