#pragma once
// What the HUD will do once it exists, in one place to replace: where the joystick sits on the
// canvas, and a level started and the joystick turned on straight after boot.

class Joystick;
struct PlayScene;

namespace HudStandIn {

// Bottom centre of the canvas, sized for a thumb.
void PlaceJoystick(Joystick& joystick);
// Sets up the highest normal level the player may play.
void StartLevel();
void ShowJoystick(Joystick& joystick);

}  // namespace HudStandIn
