#include "platform/ui/Button.h"

void Button::PointerDown() {
  if (interactable) pressed_ = true;
}

void Button::PointerUp(bool inside) {
  const bool click = pressed_ && inside && interactable;
  pressed_ = false;
  if (click && onClick) onClick();
}
