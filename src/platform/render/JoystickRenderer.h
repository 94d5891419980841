#pragma once
// Draws the Joystick on the same object, in canvas units: a translucent base with a ring and
// the handle where the finger holds it. Nothing while the joystick is hidden. The object
// stays at the canvas origin, since the joystick's positions are canvas positions already.

#include "platform/render/Renderer.h"

class Joystick;

class JoystickRenderer : public Renderer {
 public:
  JoystickRenderer() { space = RenderSpace::Interface; }

  void Awake() override;
  void Draw(RenderContext& context) const override;

 private:
  const Joystick* joystick_ = nullptr;
};
