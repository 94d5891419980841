#pragma once
// Plays one of the star sounds; bound to an animation event of the stars on the end panels.

#include "platform/scene/Component.h"

class StarPlayer : public Component {
 public:
  int index = 0;  // which star sound

  void PlayStar();
};
