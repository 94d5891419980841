/*
 * Flips and shows a switch through the subclass's IsOn and SetOn. Both public calls first test the
 * active status object, because ShowStatus uses it without a check.
 */
#include "audio/SwitchButton.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

void SwitchButton::OnClick() {
  if (!activeStatusObject) return;
  const bool on = !IsOn();
  SetOn(on);
  ShowStatus(on);
  if (iconImage) {
    iconImage->sprite = on ? Sprite_On : Sprite_Off;
    iconImage->SetNativeSize();
  }
}

void SwitchButton::FetchData() {
  if (activeStatusObject) ShowStatus(IsOn());
}

void SwitchButton::ShowStatus(bool on) {
  activeStatusObject->SetActive(on);
  if (deactiveStatusObject) deactiveStatusObject->SetActive(!on);
}
