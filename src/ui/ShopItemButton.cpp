/*
 * Fills a shop cell from a catalogue record and carries out its taps. UpdateData stores the
 * record, picks the visible parts and wires the buttons; the handlers then change the catalogue,
 * directly or through the panel's BuyItem, and report the chosen cell to the panel. A cell serves
 * both tabs, and its id means a skin or a gun by the panel's current tab alone, so UpdateData has
 * to run again after a tab change.
 */
#include "ui/ShopItemButton.h"

#include <string>

#include "audio/SoundManage.h"
#include "core/Converter.h"
#include "economy/CoinManage.h"
#include "economy/CoinUI.h"
#include "economy/SkinAndGunManage.h"
#include "platform/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PanelSounds.h"
#include "ui/RewardedOffer.h"
#include "ui/ShopItemSpine.h"
#include "ui/SkeletonSprites.h"
#include "ui/ShopSkinPanel.h"

namespace {
constexpr const char* kGunIconSlot = "00/gun";  // where the player skeleton keeps the guns' icons
constexpr float kEffectStartScale = 0.4f;
constexpr double kEffectGrowSeconds = 0.15;
constexpr float kBounceScale = 1.3f;
constexpr double kBounceUpSeconds = 0.2;
constexpr double kBounceDownSeconds = 0.15;

// Replaces the handler instead of adding one, so a cell filled many times still acts once per tap.
void Wire(GameObject* object, std::function<void()> onClick) {
  if (!object) return;
  if (Button* button = object->GetComponent<Button>()) button->onClick = std::move(onClick);
}

// Starts from the current scale, so a pop that interrupts another does not make the picture jump.
// From 1.0 to 1.3, t = 0.5 gives 1.15. The transform is held by reference across frames and must
// outlive the tween.
Sequence ScaleTo(Transform& transform, float target, double seconds) {
  const Vector2 from = transform.localScale;
  co_await TweenValue(seconds, Ease::OutQuad, TweenClock::Game, [&transform, from, target](float t) {
    transform.localScale = from + (Vector2{target, target} - from) * t;
  });
}

SkinAndGunManage* Catalogue() { return SkinAndGunManage::Instance; }

void PlayUnlockSound(bool gun) {
  if (!SoundManage::Instance) return;
  if (gun)
    SoundManage::Instance->Play_UnlockGun();
  else
    SoundManage::Instance->Play_UnlockSkin();
}

void UpdateCoinCounter() {
  if (CoinUI::Instance) CoinUI::Instance->UpdateCoin();
}
}  // namespace

void ShopItemButton::Awake() {
  if (!buttonImage) buttonImage = gameObject().GetComponent<Image>();
  if (!thisButton) thisButton = gameObject().GetComponent<Button>();
}

// Without a shop panel the answer is the skins tab.
bool ShopItemButton::IsGunTab() const {
  return ShopSkinPanel::Instance && ShopSkinPanel::Instance->currentType == ShopSkinPanel::kGunsTab;
}

bool ShopItemButton::IsOpenned() const {
  const SkinAndGunManage* catalogue = Catalogue();
  if (!catalogue) return false;
  return IsGunTab() ? catalogue->IsGunOpenned(id) : catalogue->IsSkinOpenned(id);
}

// Keeps the record's address, not a copy, so the record must stay in place while the cell shows
// it. The id is set before the state is chosen, because IsOpenned looks it up.
void ShopItemButton::UpdateData(const SkinData& record) {
  thisData = &record;
  id = record.id;
  price = record.price;
  if (priceText) priceText->SetText("<sprite=0> " + std::to_string(price));

  const bool gunTab = IsGunTab();
  if (gunTab) {
    if (imgGun) {
      imgGun->sprite = SkeletonSprites::Attachment(kGunIconSlot, record.icon);
      // An icon that was not found has no size to take.
      if (imgGun->sprite) imgGun->SetNativeSize();
      imgGun->gameObject().SetActive(true);
    }
    if (spineAnimCharacter) spineAnimCharacter->gameObject().SetActive(false);
  } else {
    if (spineAnimCharacter) spineAnimCharacter->PLayAnimation(record);
    if (imgGun) imgGun->gameObject().SetActive(false);
  }

  const SkinAndGunManage* catalogue = Catalogue();
  const int inUse = !catalogue ? -1 : gunTab ? catalogue->currentGunId : catalogue->currentSkinId;
  // The item in use bypasses UpdateState, which would offer its use button again.
  if (id == inUse)
    SelectItem();
  else
    UpdateState(IsOpenned());

  Wire(UseButton, [this] { CheckSelect(); });
  // The same test as in ShowLockedRow, so the button shown is the one wired here. The other may
  // keep an older handler, but it is hidden.
  if (record.isAds || record.isDailyGift)
    Wire(AdsButton, [this] { ButtonAds(); });
  else
    Wire(BuyButton, [this] { CheckBuyItem(); });
  if (thisButton) thisButton->onClick = [this] { CheckShowPreview(); };
}

void ShopItemButton::UpdateState(bool isOpenned) {
  SetActive(SelectedObject, false);
  SetActive(UseButton, isOpenned);
  if (isOpenned) {
    SetActive(AdsButton, false);
    SetActive(BuyButton, false);
  } else {
    ShowLockedRow();
  }
}

// An item flagged both ways counts as a video item: the count shows and the daily caption stays
// hidden. ButtonAds tests isAds first to match.
void ShopItemButton::ShowLockedRow() {
  const bool ads = thisData && thisData->isAds;
  const bool daily = thisData && thisData->isDailyGift;
  SetActive(AdsButton, ads || daily);
  SetActive(BuyButton, !ads && !daily);
  SetActive(adsIcon, ads);
  SetActive(adsText ? &adsText->gameObject() : nullptr, ads);
  SetActive(adsDailyText, daily && !ads);
  if (ads) ShowAdsCount();
}

void ShopItemButton::ShowAdsCount() {
  const SkinAndGunManage* catalogue = Catalogue();
  if (!adsText || !catalogue) return;
  const bool gun = IsGunTab();
  const int watched = gun ? catalogue->GetAdsViewedGun(id) : catalogue->GetAdsViewedSkin(id);
  const int required = gun ? catalogue->GetAdsRequireGun(id) : catalogue->GetAdsRequireSkin(id);
  adsText->SetText(std::to_string(watched) + "/" + std::to_string(required));
}

void ShopItemButton::SelectItem() {
  SetActive(UseButton, false);
  SetActive(AdsButton, false);
  SetActive(BuyButton, false);
  SetActive(SelectedObject, true);
}

// Asks the catalogue afresh, so an item unlocked since it was last drawn gets its use button.
void ShopItemButton::ReleaseSelected() {
  ReleasePreview();
  UpdateState(IsOpenned());
}

void ShopItemButton::SetPreview() { SetActive(EffectObject, true); }
void ShopItemButton::ReleasePreview() { SetActive(EffectObject, false); }

void ShopItemButton::CheckShowPreview() {
  if (SkinAndGunManage* catalogue = Catalogue()) {
    if (IsGunTab())
      catalogue->PreviewGun(id);
    else
      catalogue->PreviewSkin(id);
  }
  if (ShopSkinPanel::Instance) ShopSkinPanel::Instance->PreviewButton(*this);
  PanelSounds::Click();
}

void ShopItemButton::CheckSelect() {
  EffectOpen();
  if (SkinAndGunManage* catalogue = Catalogue()) {
    if (IsGunTab())
      catalogue->SelectGun(id);
    else
      catalogue->SelectSkin(id);
  }
  ShopSkinPanel* shop = ShopSkinPanel::Instance;
  if (shop) shop->SelectButton(*this);
  if (SoundManage::Instance) SoundManage::Instance->Play_Select();
  if (shop) shop->UpdateShopUI();
}

void ShopItemButton::CheckBuyItem() {
  ShopSkinPanel* shop = ShopSkinPanel::Instance;
  // Having just enough will do: 500 coins buy an item priced 500 and leave 0.
  if (CoinManage::GetGem() < price) {
    if (shop) shop->ShowOutOfCoin();
    PanelSounds::Click();
    return;
  }
  const bool gun = IsGunTab();
  {
    // The item and the coins paid for it are stored together or not at all.
    auto purchase = Prefs::Transaction();
    if (shop) shop->BuyItem(id, price);
    RewardedOffer::LogEvent((gun ? "Shop_Buy_Gun_" : "Shop_Buy_Skin_") + Converter::ToItemNumberLog(id));
    PlayUnlockSound(gun);
    EffectOpen();
    CoinManage::AddGem(-price);
  }
  // Waits until the transaction has ended, so the counter is refreshed after the payment.
  UpdateCoinCounter();
  if (shop) shop->SelectButton(*this);
}

void ShopItemButton::ButtonAds() {
  PanelSounds::Click();
  if (!thisData) return;
  if (thisData->isAds) {
    if (RewardedOffer::IsTest()) {
      CountVideo();
      return;
    }
    ShopSkinPanel* shop = ShopSkinPanel::Instance;
    // The video ends later, so the request carries a check that the shop is still open; with no
    // shop the check answers false.
    RewardedOffer::Request("", shop ? shop->WhileOpen() : std::function<bool()>([] { return false; }),
                           [this] { CountVideo(); });
    return;
  }
  if (thisData->isDailyGift && ShopSkinPanel::Instance) ShopSkinPanel::Instance->OpenDailyReward();
}

void ShopItemButton::CountVideo() {
  SkinAndGunManage* catalogue = Catalogue();
  if (!catalogue) return;
  const bool gun = IsGunTab();
  RewardedOffer::LogEvent((gun ? "Shop_Ad_Gun_" : "Shop_Ad_Skin_") + Converter::ToItemNumberLog(id));
  ShopSkinPanel* shop = ShopSkinPanel::Instance;
  {
    // The last count and the grant are stored together: a count saved without its grant would
    // pass the requirement and never grant the item.
    auto view = Prefs::Transaction();
    const bool unlocked = gun ? catalogue->ViewAdsGun(id) : catalogue->ViewAdsSkin(id);
    // Reached before the last video: an item that needs 3 returns here after the first and second.
    // Leaving the block ends the transaction, with no grant in it.
    if (!unlocked) {
      ShowAdsCount();
      return;
    }
    if (shop) shop->BuyItem(id, price);
  }
  EffectOpen();
  UpdateCoinCounter();
  if (shop) shop->SelectButton(*this);
}

// A pop still running is stopped first, so two never write the same scales. A cell that is not
// shown starts none.
void ShopItemButton::EffectOpen() {
  if (!gameObject().activeInHierarchy()) return;
  StopAllSequences();
  StartSequence(EffectOpenIE());
}

// The steps run in turn: 0.15 s for the highlight, 0.2 s up and 0.15 s back, half a second in all.
// The highlight stays on afterwards until ReleasePreview hides it.
Sequence ShopItemButton::EffectOpenIE() {
  if (EffectObject) {
    // Shrunk before it is shown, so it does not flash at full size.
    EffectObject->transform().localScale = {kEffectStartScale, kEffectStartScale};
    EffectObject->SetActive(true);
    co_await ScaleTo(EffectObject->transform(), 1.0f, kEffectGrowSeconds);
  }
  if (spineHolder) {
    co_await ScaleTo(*spineHolder, kBounceScale, kBounceUpSeconds);
    co_await ScaleTo(*spineHolder, 1.0f, kBounceDownSeconds);
  }
}
