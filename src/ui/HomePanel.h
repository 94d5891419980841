#pragma once
// The main menu: starts the next normal level, opens the level select of either mode, the shop,
// the settings, the daily reward and the lucky spin; shows the notification badges and the
// first-run pointers, and restarts the title and character animations each time it opens.
// Reached through `Instance`; a second home panel destroys its own object when it starts.
//
// The screens it opens are set in `selectLevelPanel` ... `spinRewardPanel`; one left unset is
// not opened. The HUD and the require popup are reached through their classes.

#include "ui/BasePanel.h"

class HomeSpineAnimation;
class HomeSpineAnimationCharacter;

class HomePanel : public BasePanel {
 public:
  static HomePanel* Instance;

  // Preference keys: present once the pointer has been shown.
  static constexpr const char* TUT_START = "TUT_START";
  static constexpr const char* TUT_DAILYRW = "TUT_DAILYRW";

  HomeSpineAnimation* spineController = nullptr;            // the title animation
  HomeSpineAnimationCharacter* spineController1 = nullptr;  // the home character
  GameObject* notiRescue = nullptr;
  GameObject* notiDailyReward = nullptr;
  GameObject* notiShop = nullptr;  // may be absent
  GameObject* notiSpin = nullptr;  // may be absent
  GameObject* tutStart = nullptr;
  GameObject* tutDaily = nullptr;

  BasePanel* keyUI = nullptr;  // the key display: shown with the home screen
  BasePanel* selectLevelPanel = nullptr;  // for both modes, after SetMode
  BasePanel* settingPanel = nullptr;
  BasePanel* shopSkinPanel = nullptr;
  BasePanel* dailyRewardPanel = nullptr;
  BasePanel* spinRewardPanel = nullptr;

  void Active() override;
  // The badges and the start pointer; the shop and daily badges once their managers exist.
  void CheckNotiIcon();
  // The daily pointer, decided on the first run after installation only.
  void CheckTutDaily();

  // Button handlers.
  void ButtonStart();
  void ButtonSelectLevel();
  void ButtonRescue();
  void ButtonSetting();
  void ButtonShopSkin();
  void ButtonDailyReward();
  void ButtonSpin();
  void ButtonCommingSoon();
  void ButtonChallenge();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Sequence CheckManagedBadgesIE();
  // Hides the home panel and the key display (its normal clip when `animated`), then shows `next`.
  void LeaveFor(BasePanel& next, bool animated);
  void HideKeyDisplay(bool animated);
  SequenceId badges_;
};
