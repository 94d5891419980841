/*
 * Lights key slots and, for a pickup, shows the panel while HideIE runs timerOff down to zero
 * frame by frame.
 */
#include "economy/KeyUI.h"

#include "platform/SoleInstance.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"

KeyUI* KeyUI::Instance = nullptr;

void KeyUI::Start() {
  if (ClaimSoleInstance(Instance, *this)) Start_BasePanel();
}

void KeyUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void KeyUI::UpdateStart(int val) {
  for (int i = 0; i < static_cast<int>(listKeyImg.size()); ++i)
    if (listKeyImg[i]) listKeyImg[i]->sprite = i < val ? keyOnSprite : keyOffSprite;
}

void KeyUI::UpdateKey(int val) {
  // A fourth key with three slots lights nothing more, and val - 1 stays a valid index.
  if (val < 1 || val > static_cast<int>(listKeyImg.size())) return;
  if (Image* slot = listKeyImg[val - 1]) slot->sprite = keyOnSprite;
}

void KeyUI::UpdateKey(int val, Vector2 /*pos*/) {
  Active();
  UpdateKey(val);
  timerOff = kShowSeconds;
  // A key picked up while the counter shows starts its time again.
  if (hiding_) StopSequence(hiding_);
  hiding_ = StartSequence(HideIE());
}

Sequence KeyUI::HideIE() {
  while (timerOff > 0) {
    co_await EndOfFrame();
    timerOff -= static_cast<float>(Time::deltaTime());
  }
  // Cleared before hiding, so a later pickup does not stop a sequence that is already ending.
  hiding_ = {};
  Deactive();
}
