/*
 * Passes the game's screen requests on to the panels through their static instance pointers, which
 * are looked up at each call. A request whose panel does not exist does nothing or takes a
 * fallback, so callers need not check for the panel. Awake publishes this object in GameLinks and
 * OnDestroy withdraws it.
 */
#include "ui/GameScreens.h"

#include "core/InstantRatePopup.h"
#include "economy/CoinUI.h"
#include "ui/GiftPanel.h"
#include "ui/KeyPanel.h"
#include "ui/LosePanel.h"
#include "ui/MessageCallBackPopupPanel.h"
#include "ui/PlayingPanel.h"
#include "ui/RatePanel.h"
#include "ui/WinPanel.h"

void GameScreens::Awake() { GameLinks::Get().screens = this; }

void GameScreens::OnDestroy() {
  // Another GameScreens may have registered since, for instance when a new canvas wakes before the
  // old one is destroyed; its entry must stay.
  if (GameLinks::Get().screens == this) GameLinks::Get().screens = nullptr;
}

void GameScreens::HideHud() {
  if (PlayingPanel::Instance) PlayingPanel::Instance->Deactive();
}

void GameScreens::UpdateLevelText() {
  if (PlayingPanel::Instance) PlayingPanel::Instance->UpdateLevelText();
}

void GameScreens::OpenWinPanel() {
  if (WinPanel::Instance) WinPanel::Instance->Active();
}

void GameScreens::OpenLosePanel() {
  if (LosePanel::Instance) LosePanel::Instance->Active();
}

void GameScreens::OpenGiftPanel() {
  // The gift panel comes first; with neither panel the request is dropped.
  if (GiftPanel::Instance)
    GiftPanel::Instance->Active();
  else if (WinPanel::Instance)
    WinPanel::Instance->ActiveWithoutGrant();
}

void GameScreens::OpenRatePopup(std::function<void()> callback) {
  if (RatePanel::Instance)
    RatePanel::Instance->Active(std::move(callback));
  else
    InstantRatePopup::OpenAndClose(callback);
}

void GameScreens::OpenRatePopup() {
  if (RatePanel::Instance)
    RatePanel::Instance->Active();
  else
    InstantRatePopup::OpenAndClose({});
}

void GameScreens::OpenKeyPanel(std::function<void()> callback) {
  // An empty callback is skipped, since calling an empty std::function throws.
  if (KeyPanel::Instance)
    KeyPanel::Instance->Active(std::move(callback));
  else if (callback)
    callback();
}

void GameScreens::ShowMessage(const std::string& title, const std::string& text, std::function<void(bool)> callback) {
  if (MessageCallBackPopupPanel::INSTACNE) MessageCallBackPopupPanel::INSTACNE->Active(title, text, std::move(callback), false);
}

void GameScreens::UpdateCoin() {
  if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
}

void GameScreens::ShowButtonDrill() {
  if (PlayingPanel::Instance) PlayingPanel::Instance->ShowButtonDrill();
}

void GameScreens::HideButtonDrill() {
  if (PlayingPanel::Instance) PlayingPanel::Instance->HideButtonDrill();
}
