#pragma once
// The home screen's character: wears the selected skin and gun, drops in when the home screen
// opens and then idles. While `isHome` is set it applies the displayed gun every frame; a
// gun-off toggle is copied to the daily reward's character when one is set. The first to start
// registers itself and its skeleton as the catalogue's home character.

#include "economy/CharacterDisplayLinks.h"
#include "ui/CharacterDisplay.h"

class HomeSpineAnimationCharacter : public CharacterDisplay, public HomeCharacterLink {
 public:
  static constexpr double kStartFireDelay = 0.6;   // game seconds
  static constexpr double kAttackFireDelay = 0.3;

  bool isHome = true;
  HomeSpineAnimationCharacter* spineDailyRw = nullptr;  // may be absent
  bool didAddEvent = false;  // the event listener was renewed since the last Clear

  void StartAnimation();
  void PlayAttack();
  void Clear() override { didAddEvent = false; }
  void OffGun() override;

  void Start() override;
  void OnDestroy() override;

 protected:
  bool AppliesGun() const override { return isHome; }
  void OnIdleDrawn(int index) override;
};
