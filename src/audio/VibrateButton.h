/*
 * Connects SwitchButton to SoundManage: without an instance the state comes from the stored
 * switch, and setting it does nothing.
 */
#pragma once
// The settings panel's vibration toggle.

#include "audio/SoundManage.h"
#include "audio/SwitchButton.h"

class VibrateButton : public SwitchButton {
 protected:
  bool IsOn() const override {
    return SoundManage::Instance ? SoundManage::Instance->IsVibrateOn() : SoundManage::StoredSwitch(SoundManage::VIBRATEKEY);
  }
  void SetOn(bool on) override {
    if (SoundManage::Instance) SoundManage::Instance->SetVibrateActive(on);
  }
};
