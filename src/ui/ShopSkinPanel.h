#pragma once
// The skins and guns shop: the catalogue on two tabs (1 skins, 2 guns) as item buttons, and a
// preview character at the top that wears and fires whatever item was tapped. Items are bought
// for coins, unlocked by videos or put to use from their buttons; closing the shop puts the
// stored selection back on the characters. Reached through `Instance`; a second shop destroys
// its own object when it starts.

#include <vector>

#include "ui/BasePanel.h"

class DailyRewardPanel;
class PlayerShopController;
class ScrollView;
class ShopItemButton;

class ShopSkinPanel : public BasePanel {
 public:
  static ShopSkinPanel* Instance;
  static constexpr int kSkinsTab = 1;
  static constexpr int kGunsTab = 2;

  std::vector<GameObject*> SkinButtonSelectedObjects, SkinButtonNormalObjects;
  std::vector<GameObject*> GunButtonSelectedObjects, GunButtonNormalObjects;
  std::vector<ShopItemButton*> listButton;  // button i shows record i of the tab
  GameObject* shopCam = nullptr;  // the preview character's stage: on while the shop is open
  PlayerShopController* playerShop = nullptr;
  ScrollView* shopScrollView = nullptr;  // may be absent
  ShopItemButton* selectedButton = nullptr;  // the item in use
  ShopItemButton* selectedPreviewButton = nullptr;  // the item the preview character shows
  int idPreviewSkin = 0;
  int idPreviewGun = 0;
  int currentType = kSkinsTab;
  bool isUpdateFirst = false;
  int idSelected = 0;  // the id in use on the current tab

  // Where closing leads; without a home screen, back to the paused level.
  BasePanel* homePanel = nullptr;
  BasePanel* hudPanel = nullptr;
  BasePanel* outOfCoinPanel = nullptr;   // may be absent
  DailyRewardPanel* dailyRewardPanel = nullptr;  // may be absent: daily items then only click

  void Active() override;
  void Deactive() override;
  void ButtonClose();
  void SelectType(int type);
  void PreviewButton(ShopItemButton& button);
  void SelectButton(ShopItemButton& button);
  void BuyItem(int id, int price);
  void UpdateShopUI();
  void ShowOutOfCoin();
  void OpenDailyReward();

  void Start() override;
  void OnDestroy() override;
};
