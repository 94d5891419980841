#pragma once
// A picture drawn from the player skeleton: the skeleton showing nothing but one named
// attachment in one slot (a gun's icon, a rocket in flight), so the pictures are the very
// shapes the characters wear.

#include <string>
#include <string_view>

#include "platform/scene/Component.h"

class SkeletonAnimation;

class AttachmentPicture : public Component {
 public:
  SkeletonAnimation* anim = nullptr;  // the skeleton, on this object or a child
  std::string slot;
  // Moves the skeleton's object so that the attachment's middle sits on this object's origin.
  bool centred = false;

  // False, with the picture empty, when the skeleton has no such attachment for the slot.
  bool Show(std::string_view attachment);
};
