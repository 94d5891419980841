/*
 * Keeps the caller's action from opening until ButtonOK, which closes the popup before running it,
 * so the action starts after Deactive has been called.
 */
#include "ui/ThankPopup.h"

#include "platform/SoleInstance.h"
#include "ui/PanelSounds.h"

ThankPopup* ThankPopup::Instance = nullptr;

void ThankPopup::Start() {
  if (ClaimSoleInstance(Instance, *this)) Start_BasePanel();
}

void ThankPopup::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ThankPopup::Active(std::function<void()> action) {
  callBack = std::move(action);
  BasePanel::Active();
}

void ThankPopup::ButtonOK() {
  PanelSounds::Click();
  Deactive();
  if (callBack) callBack();
}
