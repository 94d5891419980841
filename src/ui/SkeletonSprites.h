#pragma once
// Pictures kept as attachments of the player skeleton, as interface sprites: the guns' icons
// (slot "00/gun") and the rocket pictures (slot "bullet") for the shots-left icons.

#include <string>

struct Sprite;

namespace SkeletonSprites {

// The attachment `name` of the player skeleton's slot `slot`, turned by `degrees` and fitted
// into the image's rectangle keeping its shape; nullptr when the skeleton lacks it. The sprite
// lives as long as the program.
const Sprite* Attachment(const std::string& slot, const std::string& name, float degrees = 0.0f);

}  // namespace SkeletonSprites
