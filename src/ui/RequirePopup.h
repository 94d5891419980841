#pragma once
// Shown when the player taps the rescue mode before it opens; offers to play on. Reached
// through `Instance`; a second one destroys its own object.

#include <functional>

#include "ui/BasePanel.h"

class RequirePopup : public BasePanel {
 public:
  static RequirePopup* Instance;

  // Presses the home screen's start button: the next normal level starts.
  std::function<void()> pressStart;

  void ButtonPLay();
  void ButtonClose();

  void Start() override;
  void OnDestroy() override;
};
