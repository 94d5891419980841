/*
 * Publishes the first manager to start as `Instance`; a later one leaves it alone, and only the
 * published one clears it. The overlay calls do nothing without a panel.
 */
#include "ui/UIManager.h"

#include "platform/scene/GameObject.h"

namespace Qelm {

UIManager* UIManager::Instance = nullptr;

void UIManager::Start() {
  if (!Instance) Instance = this;
  IsPlayPanelOnTop = true;
}

void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UIManager::PleaseWaitPanelOn() {
  if (PleaseWaitPanel) PleaseWaitPanel->SetActive(true);
}

void UIManager::PleaseWaitPanelOff() {
  if (PleaseWaitPanel) PleaseWaitPanel->SetActive(false);
}

}  // namespace Qelm
