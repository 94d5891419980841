/*
 * Reads and sets the music switch through the live sound manager; without one it shows the stored
 * value and ignores changes.
 */
#pragma once
// The settings panel's music toggle.

#include "audio/SoundManage.h"
#include "audio/SwitchButton.h"

class MusicButton : public SwitchButton {
 protected:
  bool IsOn() const override {
    return SoundManage::Instance ? SoundManage::Instance->IsMusicOn() : SoundManage::StoredSwitch(SoundManage::MUSICKEY);
  }
  void SetOn(bool on) override {
    if (SoundManage::Instance) SoundManage::Instance->SetMusicActive(on);
  }
};
