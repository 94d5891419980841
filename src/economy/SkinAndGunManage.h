#pragma once
// The skin and gun catalogue at run time: which items the player owns, which are selected, how
// many rewarded videos were watched towards each video item, and the selection applied to the
// characters on screen. Granting an item always goes through OnPurchaseSkin / OnPurchaseGun.
// Reached through `Instance`; the first registers, later copies are left alone.

#include <functional>
#include <memory>
#include <vector>

#include "economy/CharacterDisplayLinks.h"
#include "economy/SkinData.h"
#include "platform/scene/Component.h"

class PlayerController;
class SkeletonAnimation;
class SkeletonData;
struct SkinCatalogue;

class SkinAndGunManage : public Component {
 public:
  static SkinAndGunManage* Instance;

  SkinAndGunManage() = default;
  // The lists and the daily-reward ids from a catalogue file.
  explicit SkinAndGunManage(const SkinCatalogue& catalogue);

  std::vector<SkinData> listSkinData, listGunData;
  SkeletonAnimation* homeAnimator = nullptr;    // the home screen's character, when it is built
  SkeletonAnimation* playerAnimator = nullptr;  // the level's player; PlayerController::Instance's when unset
  HomeCharacterLink* homeAnim = nullptr;        // the home character's controller (HomeSpineAnimationCharacter)
  std::shared_ptr<const SkeletonData> animDataAsset;  // the player skeleton, for displays that are not valid yet
  // The gun the characters show now: the selected one, or the one previewed in the shop.
  const SkinData* currentGunSelected = nullptr;
  int idSkinDay3 = 0, idSkinDay7 = 0, idGunDay7 = 0;
  int currentSkinId = 0, currentGunId = 0;
  PlayerController* player = nullptr;          // PlayerController::Instance when unset
  ShopCharacterLink* playerShop = nullptr;     // the shop's preview character (PlayerShopController)
  int previewSkinID = -1;
  int idPreview = 0;
  // Called after every grant. The progress track puts its "pick another item if the promised one
  // is now owned" here once it exists.
  std::function<void()> onItemGranted;

  const SkinData* GetSkinData(int id) const;
  const SkinData* GetGunData(int id) const;
  bool IsSkinOpenned(int id) const;
  bool IsGunOpenned(int id) const;
  int GetAdsViewedSkin(int id) const;
  int GetAdsViewedGun(int id) const;
  // The record's adsCount; 0 for an id outside the list.
  int GetAdsRequireSkin(int id) const;
  int GetAdsRequireGun(int id) const;
  // Locked items from id 1 on that only coins buy (no video, no daily-gift item), ascending.
  std::vector<int> GetListIdSkinLock() const;
  std::vector<int> GetListIdGunLock() const;
  // The same with the video items.
  std::vector<int> GetListIdSkinLockAndAds() const;
  std::vector<int> GetListIdGunLockAndAds() const;
  bool IsUnlockAll() const;

  void OpenSkin(int id);
  void OpenGun(int id);
  void SelectSkin(int skinId);
  void SelectGun(int gunId);
  // Shows the item on the shop's preview character; nothing is stored.
  void PreviewSkin(int skinId);
  void PreviewGun(int gunId);
  // Owned and selected at once, shown on the characters.
  void OnPurchaseSkin(int id);
  void OnPurchaseGun(int id);
  // Counts one watched video; true exactly when the count reaches the record's adsCount. The
  // caller grants the item then.
  bool ViewAdsSkin(int id);
  bool ViewAdsGun(int id);
  // Day index of the daily reward: 2 gives idSkinDay3, 6 gives idSkinDay7 and idGunDay7.
  void DailyReward(int v);
  // Applies the stored selection to the characters. A stored id outside a list shows that
  // list's starter item; the stored id and the owned items are kept.
  void CheckSkinAndGun();
  // First launch: everything locked but the starter items, which are selected.
  void FirstInit();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // OnPurchaseSkin and OnPurchaseGun, with their list's open and select.
  void Grant(void (SkinAndGunManage::*open)(int), void (SkinAndGunManage::*select)(int), int id);
  PlayerController* Player() const;
  void ApplySkin(const SkinData& skin);
  void ApplyGun(const SkinData& gun);
};
