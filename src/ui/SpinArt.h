#pragma once
// The lucky wheel's pictures, painted by code: the wheel with its eight coloured slots, the
// pointer, the two states of the LED ring, and the spin buttons' backgrounds.

#include "platform/ui/Sprite.h"

namespace SpinArt {
const Sprite& Wheel();
const Sprite& Pointer();
const Sprite& LedRing(bool alternate);
const Sprite& SpinButton(bool available);
const Sprite& SkinBadge();  // a skin slot's picture: a character bust
}  // namespace SpinArt
