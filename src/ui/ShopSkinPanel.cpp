/*
 * Keeps the shop's open state, its two tabs and the item picked on each. Opening sets a flag that
 * makes the first refresh start both previews from the stored skin and gun. After that,
 * UpdateShopUI redraws the buttons from the catalogue on each tab choice and purchase. Closing
 * lets the catalogue reapply what is stored, then goes on to the home screen, the level or the
 * daily rewards.
 */
#include "ui/ShopSkinPanel.h"

#include "audio/SoundManage.h"
#include "core/GameController.h"
#include "core/GameLinks.h"
#include "economy/SkinAndGunManage.h"
#include "platform/SoleInstance.h"
#include "ui/DailyRewardPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ScrollView.h"
#include "ui/PanelSounds.h"
#include "ui/PlayerShopController.h"
#include "ui/ShopItemButton.h"

ShopSkinPanel* ShopSkinPanel::Instance = nullptr;

namespace {
void SetAll(const std::vector<GameObject*>& objects, bool on) {
  for (GameObject* object : objects)
    if (object) object->SetActive(on);
}

// Falls back to the skins for a tab value other than kGunsTab. The pointer leads into the
// catalogue's own list, so use it at once and don't keep it.
const std::vector<SkinData>* Records(const SkinAndGunManage& catalogue, int tab) {
  return tab == ShopSkinPanel::kGunsTab ? &catalogue.listGunData : &catalogue.listSkinData;
}
}  // namespace

void ShopSkinPanel::Start() {
  if (ClaimSoleInstance(Instance, *this)) Start_BasePanel();
}

void ShopSkinPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ShopSkinPanel::Active() {
  if (SoundManage::Instance) SoundManage::Instance->Play_ShopMusic();
  // Must be set before UpdateShopUI, which reads and clears it. Without it, a reopened shop would
  // still preview the items tapped last time.
  isUpdateFirst = true;
  if (shopCam) shopCam->SetActive(true);
  UpdateShopUI();
  BasePanel::Active();
}

void ShopSkinPanel::Deactive() {
  if (shopCam) shopCam->SetActive(false);
  if (SkinAndGunManage::Instance) SkinAndGunManage::Instance->CheckSkinAndGun();
  if (playerShop) playerShop->ClearAll();
  BasePanel::Deactive();
}

void ShopSkinPanel::ButtonClose() {
  Deactive();
  PanelSounds::Click();
  SoundLink* sound = GameLinks::Get().sound;
  if (homePanel) {
    homePanel->Active();
    if (sound) sound->Play_HomeMusic();
    return;
  }
  if (hudPanel) hudPanel->Active();
  if (GameController::Instance) GameController::Instance->ContinueGame();
  if (sound) sound->Play_GameMusic();
}

void ShopSkinPanel::SelectType(int type) {
  // Tapping the tab already open skips the scroll to the start and the tab pictures, but still
  // refreshes the items and clicks.
  if (type != currentType) {
    if (shopScrollView) shopScrollView->ScrollTo({});
    currentType = type;
    const bool skins = type == kSkinsTab;
    SetAll(SkinButtonSelectedObjects, skins);
    SetAll(SkinButtonNormalObjects, !skins);
    SetAll(GunButtonSelectedObjects, !skins);
    SetAll(GunButtonNormalObjects, skins);
  }
  UpdateShopUI();
  PanelSounds::Click();
}

void ShopSkinPanel::PreviewButton(ShopItemButton& button) {
  // The old button is released before the new one is marked, so tapping the same button twice
  // leaves it marked.
  if (selectedPreviewButton) selectedPreviewButton->ReleasePreview();
  selectedPreviewButton = &button;
  button.SetPreview();
  (currentType == kGunsTab ? idPreviewGun : idPreviewSkin) = button.id;
}

void ShopSkinPanel::SelectButton(ShopItemButton& button) {
  if (selectedButton) selectedButton->ReleaseSelected();
  selectedButton = &button;
  button.SelectItem();
  PreviewButton(button);
}

void ShopSkinPanel::BuyItem(int id, int /*price*/) {
  if (SoundManage::Instance) SoundManage::Instance->Play_UnlockSkin();
  if (SkinAndGunManage* catalogue = SkinAndGunManage::Instance) {
    if (currentType == kGunsTab)
      catalogue->OnPurchaseGun(id);
    else
      catalogue->OnPurchaseSkin(id);
  }
  UpdateShopUI();
}

void ShopSkinPanel::UpdateShopUI() {
  SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (!catalogue) return;
  // Done once per opening, so later refreshes keep the items the player has tapped, separately for
  // each tab.
  if (isUpdateFirst) {
    isUpdateFirst = false;
    idPreviewSkin = catalogue->currentSkinId;
    idPreviewGun = catalogue->currentGunId;
    const SkinData* skin = catalogue->GetSkinData(catalogue->currentSkinId);
    if (playerShop && skin) playerShop->PreviewSkin(*skin);
  }
  const bool guns = currentType == kGunsTab;
  idSelected = guns ? catalogue->currentGunId : catalogue->currentSkinId;
  const int previewId = guns ? idPreviewGun : idPreviewSkin;
  const std::vector<SkinData>& records = *Records(*catalogue, currentType);
  for (size_t i = 0; i < listButton.size(); ++i) {
    ShopItemButton* button = listButton[i];
    if (!button) continue;
    // Spare buttons are hidden: with 12 buttons and 9 records, buttons 9 to 11 go dark.
    if (i >= records.size()) {
      button->gameObject().SetActive(false);
      continue;
    }
    button->gameObject().SetActive(true);
    button->UpdateData(records[i]);
    if (button->id == previewId) PreviewButton(*button);
    if (button->id == idSelected) selectedButton = button;  // its data shows it in use
  }
}

void ShopSkinPanel::ShowOutOfCoin() {
  if (outOfCoinPanel) outOfCoinPanel->Active();
}

void ShopSkinPanel::OpenDailyReward() {
  // Tested before Deactive, so without a daily panel the shop stays open.
  if (!dailyRewardPanel) return;
  Deactive();
  dailyRewardPanel->ActiveFromShop();
}
