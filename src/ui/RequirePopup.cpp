/*
 * Closes on either button; PLAY then also runs `pressStart` if set, once the popup has been told
 * to close.
 */
#include "ui/RequirePopup.h"

#include "platform/SoleInstance.h"

RequirePopup* RequirePopup::Instance = nullptr;

void RequirePopup::Start() {
  if (ClaimSoleInstance(Instance, *this)) Start_BasePanel();
}

void RequirePopup::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RequirePopup::ButtonPLay() {
  Deactive();
  if (pressStart) pressStart();
}

void RequirePopup::ButtonClose() { Deactive(); }
