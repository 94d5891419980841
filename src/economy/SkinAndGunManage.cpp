/*
 * Keeps which skins and guns are owned, selected and previewed, and dresses the player in them.
 * Skins and guns share the helpers below, told apart by their ListKeys; ownership, video counts
 * and the selection live in the preference store, while the preview fields live only in memory.
 * Start prepares a fresh store, applies the stored selection and opens the starter items. A
 * purchase or daily gift passes through Grant, which opens and selects the item in one save, then
 * has CheckSkinAndGun read the selection back and apply it, and last calls onItemGranted.
 */
#include "economy/SkinAndGunManage.h"

#include <string>

#include "economy/SkinCatalogue.h"
#include "platform/Prefs.h"
#include "platform/render/SkeletonAnimation.h"
#include "player/BulletUIManage.h"
#include "player/PlayerController.h"
#include "services/FirstOpenController.h"
#include "ui/SkeletonSprites.h"

SkinAndGunManage* SkinAndGunManage::Instance = nullptr;

namespace {

constexpr const char* kPlayerSkeleton = "player";
constexpr const char* kRocketPictures = "bullet";  // the player skeleton's slot of rocket pictures
constexpr float kShotIconTurn = 90.0f;             // the shots-left icons point up

// The preference keys of one list: "SKIN_" + id, "SKIN__ADSCOUNT" + id, "SKIN_SELECTED".
struct ListKeys {
  const char* prefix;
  std::string Owned(int id) const { return std::string(prefix) + "_" + std::to_string(id); }
  std::string AdsCount(int id) const { return std::string(prefix) + "__ADSCOUNT" + std::to_string(id); }
  std::string Selected() const { return std::string(prefix) + "_SELECTED"; }
};
constexpr ListKeys kSkinKeys{"SKIN"};
constexpr ListKeys kGunKeys{"GUN"};

const SkinData* Find(const std::vector<SkinData>& list, int id) {
  // The id doubles as the position, so the lists must hold item n at index n. The pointer leads
  // into the list and stays good only while the list is not changed.
  return id >= 0 && id < static_cast<int>(list.size()) ? &list[static_cast<size_t>(id)] : nullptr;
}

bool IsOpen(const ListKeys& keys, int id) { return Prefs::GetInt(keys.Owned(id), 0) == 1; }

std::vector<int> LockedIds(const std::vector<SkinData>& list, const ListKeys& keys, bool withAds) {
  std::vector<int> ids;
  // Starts at 1 to leave out the starter item. With a starter, a coin item 1 and a video item 2,
  // none owned, the result is [1], or [1, 2] when withAds is set.
  for (size_t i = 1; i < list.size(); ++i) {
    const SkinData& data = list[i];
    if (!IsOpen(keys, data.id) && !data.isDailyGift && (withAds || !data.isAds)) ids.push_back(data.id);
  }
  return ids;
}

// An id outside the list counts nothing.
bool ViewAds(const std::vector<SkinData>& list, const ListKeys& keys, int id) {
  const SkinData* data = Find(list, id);
  if (!data) return false;
  const int count = Prefs::GetInt(keys.AdsCount(id), 0) + 1;
  Prefs::SetInt(keys.AdsCount(id), count);
  // Equality makes this true for a single view: with adsCount 3 the third view returns true, the
  // second and the fourth return false, though the count goes on rising.
  return count == data->adsCount;
}

void ResetList(const std::vector<SkinData>& list, const ListKeys& keys) {
  for (const SkinData& data : list) {
    Prefs::SetInt(keys.Owned(data.id), 0);
    if (data.isAds) Prefs::SetInt(keys.AdsCount(data.id), 0);
  }
  if (list.empty()) return;
  // Has to follow the loop, which has just cleared the starter's key too.
  Prefs::SetInt(keys.Owned(list[0].id), 1);
  Prefs::SetInt(keys.Selected(), list[0].id);
}

// The stored selection, or the starter item when the list no longer has it.
const SkinData* Selected(const std::vector<SkinData>& list, const ListKeys& keys) {
  const SkinData* selected = Find(list, Prefs::GetInt(keys.Selected(), 0));
  return selected ? selected : Find(list, 0);
}

void WearSkin(SkeletonAnimation* animation, const std::shared_ptr<const SkeletonData>& skeleton, const std::string& skin) {
  if (!animation) return;
  // An animation that is not set up yet gets its skeleton before the skin; one already set up is
  // not initialized again.
  if (!animation->IsValid() && skeleton) animation->Initialize(skeleton);
  if (animation->IsValid()) animation->SetSkin(skin);
}

}  // namespace

SkinAndGunManage::SkinAndGunManage(const SkinCatalogue& catalogue)
    : listSkinData(catalogue.skins),
      listGunData(catalogue.guns),
      idSkinDay3(catalogue.idSkinDay3),
      idSkinDay7(catalogue.idSkinDay7),
      idGunDay7(catalogue.idGunDay7) {}

void SkinAndGunManage::Awake() {
  if (!Instance) Instance = this;
  if (!animDataAsset) animDataAsset = SkeletonData::Load(kPlayerSkeleton).data;
}

void SkinAndGunManage::Start() {
  // Comes before CheckSkinAndGun, which reads the selection that FirstInit stores.
  if (FirstOpenController::instance && FirstOpenController::instance->IsOpenFirst()) FirstInit();
  CheckSkinAndGun();
  // The starter items are owned on every launch, whatever the store held.
  auto transaction = Prefs::Transaction();
  if (!listSkinData.empty()) OpenSkin(listSkinData[0].id);
  if (!listGunData.empty()) OpenGun(listGunData[0].id);
}

void SkinAndGunManage::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

const SkinData* SkinAndGunManage::GetSkinData(int id) const { return Find(listSkinData, id); }
const SkinData* SkinAndGunManage::GetGunData(int id) const { return Find(listGunData, id); }
bool SkinAndGunManage::IsSkinOpenned(int id) const { return IsOpen(kSkinKeys, id); }
bool SkinAndGunManage::IsGunOpenned(int id) const { return IsOpen(kGunKeys, id); }
int SkinAndGunManage::GetAdsViewedSkin(int id) const { return Prefs::GetInt(kSkinKeys.AdsCount(id), 0); }
int SkinAndGunManage::GetAdsViewedGun(int id) const { return Prefs::GetInt(kGunKeys.AdsCount(id), 0); }

int SkinAndGunManage::GetAdsRequireSkin(int id) const {
  const SkinData* data = GetSkinData(id);
  return data ? data->adsCount : 0;
}

int SkinAndGunManage::GetAdsRequireGun(int id) const {
  const SkinData* data = GetGunData(id);
  return data ? data->adsCount : 0;
}

std::vector<int> SkinAndGunManage::GetListIdSkinLock() const { return LockedIds(listSkinData, kSkinKeys, false); }
std::vector<int> SkinAndGunManage::GetListIdGunLock() const { return LockedIds(listGunData, kGunKeys, false); }
std::vector<int> SkinAndGunManage::GetListIdSkinLockAndAds() const { return LockedIds(listSkinData, kSkinKeys, true); }
std::vector<int> SkinAndGunManage::GetListIdGunLockAndAds() const { return LockedIds(listGunData, kGunKeys, true); }

bool SkinAndGunManage::IsUnlockAll() const {
  // Video items and daily gifts count here too, unlike in the locked lists, so this can be false
  // when those are empty.
  for (const SkinData& data : listSkinData)
    if (!IsSkinOpenned(data.id)) return false;
  for (const SkinData& data : listGunData)
    if (!IsGunOpenned(data.id)) return false;
  return true;
}

// Only marks the item as owned. Selecting it, applying it and calling onItemGranted are left to
// OnPurchaseSkin.
void SkinAndGunManage::OpenSkin(int id) { Prefs::SetInt(kSkinKeys.Owned(id), 1); }
void SkinAndGunManage::OpenGun(int id) { Prefs::SetInt(kGunKeys.Owned(id), 1); }

void SkinAndGunManage::SelectSkin(int skinId) {
  currentSkinId = skinId;
  PreviewSkin(skinId);
  Prefs::SetInt(kSkinKeys.Selected(), skinId);
}

void SkinAndGunManage::SelectGun(int gunId) {
  currentGunId = gunId;
  Prefs::SetInt(kGunKeys.Selected(), gunId);
  // Set here as well, because PreviewGun returns early when this gun is already the previewed one.
  currentGunSelected = GetGunData(gunId);
  PreviewGun(gunId);
}

void SkinAndGunManage::PreviewSkin(int skinId) {
  const SkinData* skin = GetSkinData(skinId);
  if (!skin || skinId == previewSkinID) return;
  previewSkinID = skinId;
  if (playerShop) playerShop->PreviewSkin(*skin);
}

void SkinAndGunManage::PreviewGun(int gunId) {
  const SkinData* gun = GetGunData(gunId);
  if (!gun || gunId == idPreview) return;
  idPreview = gunId;
  // A preview changes currentGunSelected but not currentGunId or the stored selection;
  // CheckSkinAndGun restores the record of the selected gun.
  currentGunSelected = gun;
  if (playerShop) playerShop->PreviewGun(*gun);
}

void SkinAndGunManage::OnPurchaseSkin(int id) { Grant(&SkinAndGunManage::OpenSkin, &SkinAndGunManage::SelectSkin, id); }
void SkinAndGunManage::OnPurchaseGun(int id) { Grant(&SkinAndGunManage::OpenGun, &SkinAndGunManage::SelectGun, id); }

void SkinAndGunManage::Grant(void (SkinAndGunManage::*open)(int), void (SkinAndGunManage::*select)(int), int id) {
  {
    // Owned and selected are saved together.
    auto transaction = Prefs::Transaction();
    (this->*open)(id);
    (this->*select)(id);
  }
  CheckSkinAndGun();
  // Runs after the save, because the progress track's handler looks up ownership to decide whether
  // its promised prize must be replaced.
  if (onItemGranted) onItemGranted();
}

bool SkinAndGunManage::ViewAdsSkin(int id) { return ViewAds(listSkinData, kSkinKeys, id); }
bool SkinAndGunManage::ViewAdsGun(int id) { return ViewAds(listGunData, kGunKeys, id); }

void SkinAndGunManage::DailyReward(int v) {
  // These are day indexes counted from 0: 2 is day 3 and 6 is day 7; other days do nothing here.
  // Day 7 goes through Grant twice, so onItemGranted runs twice as well.
  if (v == 2) {
    OnPurchaseSkin(idSkinDay3);
  } else if (v == 6) {
    OnPurchaseSkin(idSkinDay7);
    OnPurchaseGun(idGunDay7);
  }
}

void SkinAndGunManage::CheckSkinAndGun() {
  const SkinData* skin = Selected(listSkinData, kSkinKeys);
  if (!skin) return;
  // Resetting the preview id too lets an earlier preview be shown again: with skin 1 selected and
  // 3 previewed, 3 no longer counts as a repeat.
  currentSkinId = previewSkinID = skin->id;
  ApplySkin(*skin);
  const SkinData* gun = Selected(listGunData, kGunKeys);
  if (!gun) return;
  currentGunId = idPreview = gun->id;
  currentGunSelected = gun;
  ApplyGun(*gun);
}

void SkinAndGunManage::FirstInit() {
  auto transaction = Prefs::Transaction();
  ResetList(listSkinData, kSkinKeys);
  ResetList(listGunData, kGunKeys);
  currentGunSelected = GetGunData(currentGunId);
}

PlayerController* SkinAndGunManage::Player() const { return player ? player : PlayerController::Instance; }

void SkinAndGunManage::ApplySkin(const SkinData& skin) {
  WearSkin(homeAnimator, animDataAsset, skin.name);
  if (homeAnim) homeAnim->Clear();
  PlayerController* level = Player();
  // An assigned animator wins over the level player's; with neither, WearSkin gets null and does
  // nothing.
  WearSkin(playerAnimator ? playerAnimator : level ? level->anim : nullptr, animDataAsset, skin.name);
}

void SkinAndGunManage::ApplyGun(const SkinData& gun) {
  BulletUIManage* shots = BulletUIManage::Instance;
  if (const Sprite* icon = SkeletonSprites::Attachment(kRocketPictures, gun.bulletImageIcon, kShotIconTurn); icon && shots) {
    shots->bulletSprite = icon;
    shots->UpdateBulletImg(*icon);
  }
  PlayerController* level = Player();
  // Ends here when no player exists; the shots-left icons above need none.
  if (!level) return;
  level->selectedGunId = gun.id;
  level->selectedGunName = gun.name;
  level->selectedBulletImage = gun.bulletImage;
  level->UpdateGunMaskAndStartPos();
}
