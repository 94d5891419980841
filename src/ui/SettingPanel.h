#pragma once
// The sound, music and vibration switches and the version line. Closing leads to the home
// screen, whichever screen opened the settings, and a level paused by them plays on.

#include "ui/BasePanel.h"

class SwitchButton;
class Text;

class SettingPanel : public BasePanel {
 public:
  static SettingPanel* Instance;

  SwitchButton* soundButton = nullptr;
  SwitchButton* vibrateButton = nullptr;
  SwitchButton* musicButton = nullptr;
  Text* versionText = nullptr;
  BasePanel* homePanel = nullptr;  // shown on close
  bool isClicked = false;  // closed once since opening

  void Active() override;
  // Each flips its switch, then clicks: turning the sound off is silent, turning it on clicks.
  void ButtonSound();
  void ButonMusic();
  void ButtonVibrate();
  void ButtonClose();

  void Awake() override;
  void OnDestroy() override;
};
