/*
 * Hands this component's star index to the sound manager, if one exists.
 */
#include "ui/StarPlayer.h"

#include "audio/SoundManage.h"

void StarPlayer::PlayStar() {
  if (SoundManage::Instance) SoundManage::Instance->Play_Star(index);
}
