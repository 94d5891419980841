#pragma once
// What the game controller, the level manager and the rocket ask of the screens, answered by
// the panels of the interface. Registers itself as GameLinks' screens while it exists.
//
// Until their panels exist: the gift panel opens the win panel on the coins already paid, the
// rate popup is closed at once, and the key panel runs its callback at once.

#include <functional>

#include "core/GameLinks.h"
#include "platform/scene/Component.h"

class GameScreens : public Component, public ScreensLink {
 public:
  void HideHud() override;
  void UpdateLevelText() override;
  void OpenWinPanel() override;
  void OpenLosePanel() override;
  void OpenGiftPanel() override;
  void OpenRatePopup(std::function<void()> callback) override;
  void OpenRatePopup() override;
  void OpenKeyPanel(std::function<void()> callback) override;
  void ShowMessage(const std::string& title, const std::string& text, std::function<void(bool)> callback) override;
  void UpdateCoin() override;
  void ShowButtonDrill() override;
  void HideButtonDrill() override;

  void Awake() override;
  void OnDestroy() override;
};
