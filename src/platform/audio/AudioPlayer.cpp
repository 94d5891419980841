/*
 * Tracks a silent player's state with two flags: pausing needs a playing clip, and both starting
 * and stopping clear the pause.
 */
#include "platform/audio/AudioPlayer.h"

#include <algorithm>

void SilentAudioPlayer::Play() {
  playing_ = clip_ != nullptr;
  paused_ = false;
}

void SilentAudioPlayer::Stop() {
  playing_ = false;
  paused_ = false;
}

void SilentAudioPlayer::Pause() {
  if (playing_) paused_ = true;
}

void SilentAudioPlayer::UnPause() { paused_ = false; }

void SilentAudioPlayer::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
