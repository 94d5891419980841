#pragma once
// The in-level HUD: level line, joystick, tap-to-play hint, first-level aiming tutorial, the
// drill button with its count and tutorial, and the buttons that leave, restart or skip the
// level. Reached through `Instance`.
//
// The screens the navigation buttons lead to are set in `homePanel` ... `shopPanel`; a button
// whose screen is not set does nothing and is not shown (`screenButtons`). The joystick's two
// anchors sit in the HUD's bottom band (HudLayout), placed again each time the HUD opens.

#include <vector>

#include "ui/BasePanel.h"

class Joystick;
class Text;

class PlayingPanel : public BasePanel {
 public:
  static PlayingPanel* Instance;

  Joystick* joystick = nullptr;
  GameObject* tapToPlayCheck = nullptr;
  Text* levelText = nullptr;  // may be absent
  GameObject* DrillButton = nullptr;
  Text* drillCountText = nullptr;  // may be absent
  std::vector<GameObject*> TutDrill;  // element 0 on: the next drill is free
  GameObject* TutText = nullptr;
  GameObject* TutHand = nullptr;

  BasePanel* homePanel = nullptr;
  BasePanel* selectLevelPanel = nullptr;
  BasePanel* settingPanel = nullptr;
  BasePanel* shopSkinPanel = nullptr;
  BasePanel* shopPanel = nullptr;  // the coin shop

  // A navigation button and the screen it opens: shown only while that screen is set.
  struct ScreenButton {
    GameObject* button = nullptr;
    BasePanel* PlayingPanel::*screen = nullptr;
  };
  std::vector<ScreenButton> screenButtons;

  bool isClickHome = false;

  void Active() override;
  void Deactive() override;
  void UpdateLevelText();
  void ShowButtonDrill();
  void HideButtonDrill();
  void UpdateDrillButton();
  void OnStartLevelAction();
  void CheckShowTut();
  // The screen changed shape: the joystick goes to its anchor in the moved band (unless held).
  void FollowScreenSize();

  // Button handlers.
  void ButtonPLay();
  void ButtonTapToPlay();
  void ButtonReplay();
  void ButtunSkip();
  void ButtonDrill();
  void ButtonHome();
  void ButtonSelectLevel();
  void ButtonSetting();
  void ButtonShopSkin();
  void ButtonShopCoin();
  void ButtonDailyReward();
  void ButtonPause();
  void ButtonQuit();
  void ButtonPreviousLevel();
  // Leaves the level for the home screen: the level is taken down and the home music plays.
  // Also the way back from the end panels.
  void ToHomeAction();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SkipAction();
  void SkipReward();
  // Switches off every drill tutorial object that is on, marking the tutorial shown if asked.
  void TurnOffTutDrill(bool markShown);
  void SetTutDrill(bool on);
  // Puts the joystick's anchors in the bottom band of the screen as it is now.
  void PlaceJoystickAnchors();
  void ShowScreenButtons();
};
