#pragma once
// The title animation of the loading screen: plays startAnim once, then loops idleAnim, when it
// starts and on StartAnimation. Does nothing when no skeleton is set.

#include <string>

#include "platform/scene/Component.h"

class SkeletonAnimation;

class LoadingSpineAnimation : public Component {
 public:
  SkeletonAnimation* anim = nullptr;  // may be absent
  std::string startAnim;
  std::string idleAnim;

  // Plays the animation from its beginning.
  void StartAnimation();
  void Start() override;

 private:
  Sequence PlayIE();
};
