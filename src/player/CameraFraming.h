#pragma once
// Frames a level for the screen it is played on: the level's whole width in view and its
// content (everything placed in it, with a strip of the ground it stands on) between the HUD's
// top strip and bottom band, so that no HUD element covers a level's object. On a screen with
// room to spare the content sits on the band and the extra view shows more sky, or more ground
// to the sides.

#include "platform/Vector2.h"
#include "platform/physics/Collider2D.h"

class GameObject;

namespace CameraFraming {

// Canvas units the HUD keeps for itself at the top and bottom of the screen.
inline constexpr float kHudTopStrip = 320.0f;
inline constexpr float kHudBottomBand = 470.0f;
// World units of ground kept in view below the surface the level stands on.
inline constexpr float kGroundDepth = 1.2f;

struct View {
  Vector2 centre;
  float size = 0.0f;  // orthographic size: half the view's height in world units
};

// The smallest view of at least `smallestSize` that shows `content` between the strips, on a
// screen of `aspect` (width ÷ height) that is `canvasHeight` canvas units tall.
View Fit(const Bounds2D& content, float aspect, float canvasHeight, float smallestSize = 0.0f);

// What a view shows of the world on a screen of `aspect`.
Bounds2D Shown(const View& view, float aspect);
// The part of a view that no HUD strip covers.
Bounds2D Free(const View& view, float aspect, float canvasHeight);

// The world box of what the player must see of a level: every collider under `level`, where
// ground that reaches the level's bottom counts only down to kGroundDepth below its top, and
// the player (if given) standing where it was just placed. Empty (size 0) without colliders.
Bounds2D LevelContent(const GameObject& level, const GameObject* player);

}  // namespace CameraFraming
