#pragma once
// Remembers which screen is shown and switches the blocking please-wait overlay. The screen
// values are plain stored values for buttons bound in the scene; nothing decides on them.

#include "platform/scene/Component.h"

class GameObject;

namespace Qelm {

enum class UiActivce : int { Home = 1, Playing = 2, Setting = 3, Shop = 4, EndGame = 5, Pause = 6 };

class UIManager : public Component {
 public:
  static UIManager* Instance;

  GameObject* PleaseWaitPanel = nullptr;
  UiActivce CurrentUIActive = UiActivce::Home;
  UiActivce PreviousUIActive = UiActivce::Home;
  bool IsPlayPanelOnTop = true;

  void PleaseWaitPanelOn();
  void PleaseWaitPanelOff();
  void Init() { PleaseWaitPanelOff(); }
  void SetPlayOnTop(bool isOnTop) { IsPlayPanelOnTop = isOnTop; }

  void Start() override;
  void OnDestroy() override;
};

}  // namespace Qelm
