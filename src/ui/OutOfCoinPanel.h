#pragma once
// Offered when a coin purchase lacks coins: 200 coins for a rewarded video. Reached through
// `Instance`; a second one destroys its own object when it starts.

#include "ui/BasePanel.h"

class Transform;

class OutOfCoinPanel : public BasePanel {
 public:
  static OutOfCoinPanel* Instance;
  static constexpr int kRewardCoins = 200;

  Transform* AdsCoinPos = nullptr;  // where the coins fly from

  void ButtonClose();
  void ButtonAds();

  void Start() override;
  void OnDestroy() override;

 private:
  void Reward();
};
