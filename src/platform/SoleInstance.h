#pragma once
// The creation policy "the first registers, later copies destroy themselves" for components
// reached through a static field of their class.

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

// Registers `self` in `instance` when the field is free and returns true; otherwise destroys
// `self`'s object and returns false.
template <typename T>
bool ClaimSoleInstance(T*& instance, T& self) {
  if (instance && instance != &self) {
    self.gameObject().scene().Destroy(self.gameObject());
    return false;
  }
  instance = &self;
  return true;
}
