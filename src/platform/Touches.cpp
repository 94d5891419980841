/*
 * Keeps the list of touches for the current frame, changed by finger events and aged by NextFrame.
 * Down, Move and Up all look a finger up through Held, which passes over ended touches.
 */
#include "platform/Touches.h"

#include <algorithm>

void Touches::Down(int finger, Vector2 position) {
  // A finger lifted and pressed again within one frame gets a second entry, beside the ended one.
  if (!Held(finger)) touches_.push_back({finger, position, {}, TouchPhase::Began});
}

void Touches::Move(int finger, Vector2 position) {
  Touch* touch = Held(finger);
  if (!touch) return;
  Follow(*touch, position);
  // A touch keeps Began for the whole frame it went down in.
  if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
}

void Touches::Up(int finger, Vector2 position) {
  Touch* touch = Held(finger);
  if (!touch) return;
  Follow(*touch, position);
  touch->phase = TouchPhase::Ended;
}

void Touches::CancelAll() {
  for (Touch& touch : touches_)
    if (!touch.HasEnded()) touch.phase = TouchPhase::Canceled;
}

void Touches::NextFrame() {
  std::erase_if(touches_, [](const Touch& touch) { return touch.HasEnded(); });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.movement = {};
  }
}

Touch* Touches::Held(int finger) {
  const auto held = std::find_if(touches_.begin(), touches_.end(),
                                 [finger](const Touch& touch) { return touch.finger == finger && !touch.HasEnded(); });
  return held == touches_.end() ? nullptr : &*held;
}

void Touches::Follow(Touch& touch, Vector2 position) {
  // Steps add up within a frame: x going 10, 14, 13 leaves a movement of 3.
  touch.movement += position - touch.position;
  touch.position = position;
}
