/*
 * Plays a one-shot intro and then a looping idle on track 0; a restart first stops the sequence
 * still waiting, whose idle would otherwise cut into the new intro.
 */
#include "ui/LoadingSpineAnimation.h"

#include "platform/render/SkeletonAnimation.h"

void LoadingSpineAnimation::Start() { StartAnimation(); }

void LoadingSpineAnimation::StartAnimation() {
  if (!anim || !anim->IsValid()) return;
  StopAllSequences();
  StartSequence(PlayIE());
}

Sequence LoadingSpineAnimation::PlayIE() {
  anim->SetAnimation(0, startAnim, false);
  co_await WaitForSeconds(anim->Duration(startAnim));
  anim->SetAnimation(0, idleAnim, true);
}
