#pragma once
// Heavy props (rocks, gas tanks) break the ice bars they hit hard.

struct Collision2D;

// A contact with an ice bar above this squared relative speed breaks the bar.
inline constexpr float kIceBreakingSpeed2 = 3.0f;

// Burns the touched ice bar when the contact is hard enough.
void BreakIceBarOnHardHit(const Collision2D& collision);
