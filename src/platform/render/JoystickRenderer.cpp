/*
 * Looks up the joystick once in Awake, then reads its state afresh on each Draw and paints from
 * back to front: base, rings, shadow, handle, highlight, rim.
 */
#include "platform/render/JoystickRenderer.h"

#include "platform/Joystick.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/GameObject.h"

void JoystickRenderer::Awake() { joystick_ = gameObject().GetComponent<Joystick>(); }

void JoystickRenderer::Draw(RenderContext& context) const {
  if (!joystick_ || !joystick_->IsShown()) return;
  const Vector2 base = joystick_->BasePosition();
  const float radius = joystick_->baseRadius;
  const bool pressed = joystick_->IsMouseDown();
  context.FillCircle(base, radius, Color::Hex(0x10243A, pressed ? 0.35f : 0.22f), 48);
  context.DrawRing(base, radius - 4.0f, 8.0f, Color::Hex(0xFFFFFF, 0.75f), 48);
  context.DrawRing(base, joystick_->handleRange, 3.0f, Color::Hex(0xFFFFFF, 0.25f), 48);

  const Vector2 handle = joystick_->HandlePosition();
  const float handleRadius = radius * 0.42f;
  // The shadow goes down before the handle, which covers all of it but the sliver left by the
  // 8-unit offset.
  context.FillCircle(handle + Vector2{0, -8.0f}, handleRadius, Color::Hex(0x000000, 0.25f), 40);
  context.FillCircle(handle, handleRadius, Color::Hex(0xF5F7FA), 40);
  // The highlight stays inside the handle: its centre is about 0.38 handle radii out and its own
  // radius is 0.45, together 0.83.
  context.FillCircle(handle + Vector2{-handleRadius * 0.25f, handleRadius * 0.28f}, handleRadius * 0.45f, Color::Hex(0xFFFFFF, 0.9f), 24);
  context.DrawRing(handle, handleRadius, 5.0f, Color::Hex(0xFF8A1F), 40);
}
