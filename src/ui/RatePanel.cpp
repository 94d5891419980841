/*
 * Runs the rating step between a level and what follows it. Active locks OK, ClickRate stores the
 * rate and unlocks it, and ButtonOk or ButtonClose closes the panel, records the answer and leads
 * to ShowWinPanel, after OK by way of the thank-you popup if there is one.
 */
#include "ui/RatePanel.h"

#include "audio/SoundManage.h"
#include "core/GameController.h"
#include "platform/SoleInstance.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "services/FirstOpenController.h"
#include "ui/PanelSounds.h"
#include "ui/RateButton.h"
#include "ui/ThankPopup.h"

RatePanel* RatePanel::Instance = nullptr;

namespace {
void RecordRated() {
  if (FirstOpenController::instance) FirstOpenController::instance->PlayerRated();
}
}  // namespace

void RatePanel::Start() {
  if (ClaimSoleInstance(Instance, *this)) Start_BasePanel();
}

void RatePanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RatePanel::Active() {
  if (OkButton) OkButton->interactable = false;
  BasePanel::Active();
}

void RatePanel::Active(std::function<void()> action) {
  callBackFunc = std::move(action);
  Active();
}

void RatePanel::ClickRate(int rate) {
  if (SoundManage::Instance) SoundManage::Instance->Play_RateClick();
  currentRate = rate;
  if (OkButton) OkButton->interactable = true;
  for (int i = 0; i < static_cast<int>(listRateButton.size()); ++i) {
    // With rate 3, elements 0 to 2 get the checked sprite, 3 and 4 the unchecked one.
    const Sprite* sprite = i < currentRate ? checkSprite : unCheckSprite;
    if (listRateButton[i] && sprite) listRateButton[i]->ChangeSprite(*sprite);
  }
}

void RatePanel::ButtonOk() {
  // Repeats the lock for direct calls: before a tap, `currentRate` is still 1 or the rate of an
  // earlier showing.
  if (OkButton && !OkButton->interactable) return;
  PanelSounds::Click();
  if (currentRate == kStoreRate) UrlOpener::Open(BLASTPATH_STORE_PAGE);
  RecordRated();
  Deactive();
  if (thankPopup)
    thankPopup->Active([this] { ShowWinPanel(); });
  else
    ShowWinPanel();
}

void RatePanel::ButtonClose() {
  Deactive();
  RecordRated();
  ShowWinPanel();
  PanelSounds::Click();
}

void RatePanel::ShowWinPanel() {
  if (callBackFunc)
    callBackFunc();
  else if (GameController::Instance)
    GameController::Instance->ShowEndDisplay();
}
