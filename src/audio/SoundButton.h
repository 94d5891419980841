/*
 * Ties a settings switch to the effects flag: a live sound manager answers and takes changes,
 * otherwise the stored preference is shown.
 */
#pragma once
// The settings panel's effects toggle.

#include "audio/SoundManage.h"
#include "audio/SwitchButton.h"

class SoundButton : public SwitchButton {
 protected:
  bool IsOn() const override {
    return SoundManage::Instance ? SoundManage::Instance->IsSoundOn() : SoundManage::StoredSwitch(SoundManage::SOUNDKEY);
  }
  void SetOn(bool on) override {
    if (SoundManage::Instance) SoundManage::Instance->SetSoundActive(on);
  }
};
