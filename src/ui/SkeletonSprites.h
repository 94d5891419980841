#pragma once
// Pictures of the player skeleton as interface sprites: attachments such as the guns' icons
// (slot "00/gun") and the rocket pictures (slot "bullet") for the shots-left icons, and the
// whole figure wearing a skin, for skin prizes.

#include <string>

struct Sprite;

namespace SkeletonSprites {

// The longer side of a picture's natural size, in canvas units: a HUD icon's.
constexpr float kIconSide = 112.0f;

// The attachment `name` of the player skeleton's slot `slot`, turned by `degrees` and fitted
// into the image's rectangle keeping its shape; nullptr when the skeleton lacks it. The sprite
// lives as long as the program.
const Sprite* Attachment(const std::string& slot, const std::string& name, float degrees = 0.0f,
                         float naturalSide = kIconSide);

// The player figure wearing skin `skin`, standing as its idle begins, fitted into the image's
// rectangle keeping its shape; nullptr when the skeleton has no such skin. The sprite lives as
// long as the program.
const Sprite* Figure(const std::string& skin, float naturalSide = kIconSide);

}  // namespace SkeletonSprites
