#pragma once
// The interface sounds that panels play, through the sound link when one is set.

#include "core/GameLinks.h"

namespace PanelSounds {
inline void Click() {
  if (SoundLink* sound = GameLinks::Get().sound) sound->Play_ButtonClick();
}
inline void CoinGain() {
  if (SoundLink* sound = GameLinks::Get().sound) sound->Play_CoinGain();
}
}  // namespace PanelSounds
