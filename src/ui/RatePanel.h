#pragma once
// Asks for a rating after the level the remote settings name: a row of stars and OK. Five stars
// open the store page; any answer, or closing, records that the player has rated, so the panel
// shows once per installation. Reached through `Instance`; a second one destroys its own object.

#include <functional>
#include <vector>

#include "ui/BasePanel.h"

class Button;
class RateButton;
class ThankPopup;
struct Sprite;

class RatePanel : public BasePanel {
 public:
  static RatePanel* Instance;
  static constexpr int kStoreRate = 5;

  Button* OkButton = nullptr;  // interactive only after a star has been tapped
  std::vector<RateButton*> listRateButton;  // first star first
  const Sprite* checkSprite = nullptr;
  const Sprite* unCheckSprite = nullptr;
  const Sprite* unCheckSpriteSpecial = nullptr;  // not used by the panel
  ThankPopup* thankPopup = nullptr;  // shown after OK; without it the end display follows at once
  std::function<void()> callBackFunc;  // what follows the panel; may be empty
  int currentRate = 1;

  // Keeps the stored callback.
  void Active() override;
  void Active(std::function<void()> action);
  // `rate` counts from 1.
  void ClickRate(int rate);
  void ButtonOk();
  void ButtonClose();
  // The stored callback, or without one the level's end display.
  void ShowWinPanel();

  void Start() override;
  void OnDestroy() override;
};
