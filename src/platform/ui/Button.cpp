/*
 * Turns pointer events into press, release and click callbacks; a release clears the pressed state
 * before `onClick` runs.
 */
#include "platform/ui/Button.h"

void Button::PointerDown() {
  if (!interactable) return;
  pressed_ = true;
  if (onPointerDown) onPointerDown();
}

void Button::PointerUp(bool inside) {
  const bool click = pressed_ && inside && interactable;
  Cancel();
  if (click && onClick) onClick();
}

void Button::Cancel() {
  if (!pressed_) return;
  pressed_ = false;
  if (onPointerUp) onPointerUp();
}
