#pragma once
// The coin shop, opened from the HUD's coin button: its offer pays 200 coins for each rewarded
// video watched (at once for the developer flag), with flying coins and the coin sound; closing
// it returns to the HUD. Reached through `Instance`
// (the first one created).

#include "ui/BasePanel.h"

class Button;
class Transform;

class ShopPanel : public BasePanel {
 public:
  static ShopPanel* Instance;
  static constexpr int kOfferCoins = 200;

  Button* adsButton = nullptr;  // the offer
  Transform* AdsCoinPos = nullptr;  // where its flying coins start; may be absent

  // Makes the offer interactive and shows the panel.
  void Active() override;
  void ButtonClose();
  // Asks for a video and pays the offer when it was watched while the shop is open. The offer
  // stays interactive, so it can be taken again.
  void ButtonAds();

  void Awake() override;
  void OnDestroy() override;
};
