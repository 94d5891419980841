/*
 * Runs the settings screen: opening clears the close guard and has the switches fetch their data,
 * and closing hands control to the home panel and the game.
 */
#include "ui/SettingPanel.h"

#include "audio/SwitchButton.h"
#include "core/GameController.h"
#include "platform/Application.h"
#include "platform/ui/Text.h"
#include "ui/PanelSounds.h"

SettingPanel* SettingPanel::Instance = nullptr;

namespace {
void Flip(SwitchButton* button) {
  if (button) button->OnClick();
  PanelSounds::Click();
}
}  // namespace

void SettingPanel::Awake() { Instance = this; }

// A newer panel may have taken over Instance; its pointer is then left alone.
void SettingPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SettingPanel::Active() {
  isClicked = false;
  BasePanel::Active();
  if (versionText) versionText->text = "VERSION " + Application::version();
  for (SwitchButton* button : {soundButton, musicButton, vibrateButton})
    if (button) button->FetchData();
}

void SettingPanel::ButtonSound() { Flip(soundButton); }
void SettingPanel::ButonMusic() { Flip(musicButton); }
void SettingPanel::ButtonVibrate() { Flip(vibrateButton); }

void SettingPanel::ButtonClose() {
  // A second tap while the panel is closing must not open the home panel or continue the game
  // again.
  if (isClicked) return;
  isClicked = true;
  Deactive();
  if (homePanel) homePanel->Active();
  if (GameController::Instance) GameController::Instance->ContinueGame();
  PanelSounds::Click();
}
