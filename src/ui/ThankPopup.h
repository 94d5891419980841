#pragma once
// Thanks the player after a rating; closing it runs what it was opened with. Reached through
// `Instance`; a second one destroys its own object.

#include <functional>

#include "ui/BasePanel.h"

class ThankPopup : public BasePanel {
 public:
  static ThankPopup* Instance;

  std::function<void()> callBack;  // may be empty

  using BasePanel::Active;
  void Active(std::function<void()> action);
  void ButtonOK();

  void Start() override;
  void OnDestroy() override;
};
