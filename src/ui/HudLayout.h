#pragma once
// Where the HUD puts the joystick: in the band at the bottom of the screen that the camera keeps
// free of the level (CameraFraming). Offsets are canvas units from the bottom centre.

#include "platform/Vector2.h"
#include "platform/ui/UICanvas.h"

namespace HudLayout {
inline constexpr Vector2 kJoystick{0.0f, 220.0f};
// On the tutorial level the joystick moves left to leave the band's right half to the tip.
inline constexpr Vector2 kJoystickTutorial{-250.0f, 220.0f};

// A band offset as a canvas position (origin at the screen's centre).
inline Vector2 FromBottom(Vector2 offset) { return offset - Vector2{0.0f, UICanvas::size().y * 0.5f}; }
}  // namespace HudLayout
