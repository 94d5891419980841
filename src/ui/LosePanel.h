#pragma once
// The lose panel: replay the level, or skip to the next one for a rewarded video. Reached
// through `Instance`; a second panel destroys its own object.

#include "ui/BasePanel.h"

class Text;

class LosePanel : public BasePanel {
 public:
  static LosePanel* Instance;

  Text* levelText = nullptr;  // may be absent

  void Active() override;
  void ButtonRelay();
  void ButtonAds();
  // The skip to the next level that the video pays.
  void AdsReward();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
