/*
 * Draws a weighted slot for each spin and keeps the reward in Prefs until it is given. BeginSpin
 * stores the drawn kind and value; OnItemReward then grants a skin or gun, while coins and drills
 * wait for the popup or PayOwedGift. Slot 1 follows the catalogue: RandomItem stores a choice,
 * UpdateRewardData copies it into listRewardData, and CheckRewardData redraws it once the item is
 * owned. At start, StartIE settles an old debt before it draws slot 1 anew.
 */
#include "economy/SpinRewardController.h"

#include <numeric>

#include "core/Converter.h"
#include "core/PrefInfo.h"
#include "economy/CoinManage.h"
#include "economy/SkinAndGunManage.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SoleInstance.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "services/AnalyticsManager.h"
#include "services/FirstOpenController.h"

SpinRewardController* SpinRewardController::Instance = nullptr;

namespace {
constexpr int kNothingOwed = -1;
// These three are the stored values of kSkinGunKey, so renumbering them would change the meaning
// of existing saves. The owed kind uses another numbering, that of RewardType.
constexpr int kSkinKind = 0;
constexpr int kGunKind = 1;
constexpr int kCoinKind = 2;
constexpr double kWaitForCatalogueSeconds = 1.0;

DateTime Now() { return Engine::Current().clock().Now(); }

void LogEvent(const std::string& name) {
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(name);
}

// The last free spin's date; an unreadable text reads as never.
DateTime LastFreeSpin() {
  const std::string text = Prefs::GetString(SpinRewardController::kLastTimeKey);
  const DateTime last = Converter::StringToDate(text);
  // An empty text is the normal state before the first free spin, so only a non-empty one is worth
  // a warning.
  if (last == DateTime::MinValue() && !text.empty())
    Log::Warning("Lucky spin: unreadable {} \"{}\", taken as never", SpinRewardController::kLastTimeKey, text);
  return last;
}

void SetOwed(int kind, int value) {
  Prefs::SetInt(SpinRewardController::kOwedKindKey, kind);
  Prefs::SetInt(SpinRewardController::kOwedValueKey, value);
}
}  // namespace

std::vector<RewardData> SpinRewardController::ShippedSlots() {
  return {
      {RewardType::COIN, 100, nullptr, 20}, {RewardType::SKIN, 0, nullptr, 5},   {RewardType::DRILL, 1, nullptr, 15},
      {RewardType::COIN, 200, nullptr, 12}, {RewardType::DRILL, 2, nullptr, 10}, {RewardType::COIN, 50, nullptr, 25},
      {RewardType::COIN, 300, nullptr, 8},  {RewardType::DRILL, 3, nullptr, 5},
  };
}

bool SpinRewardController::HasFreeSpin() const { return Prefs::GetInt(kFreeKey, 1) == 1; }

void SpinRewardController::UseFreeSpin() {
  // Date and flag are stored together; a flag cleared without its new date would let CheckTime
  // hand the spin back at once.
  auto transaction = Prefs::Transaction();
  Prefs::SetString(kLastTimeKey, Converter::DateToString(Now()));
  Prefs::SetInt(kFreeKey, 0);
}

void SpinRewardController::CheckTime() {
  // Only ever sets the flag to 1, so a free spin not used yet stays available however often this
  // runs.
  if (LastFreeSpin().AddSeconds(kFreeSpinSeconds) <= Now()) Prefs::SetInt(kFreeKey, 1);
}

float SpinRewardController::GetTimeLeft() const {
  const int64_t left = Now().SecondsUntil(LastFreeSpin().AddSeconds(kFreeSpinSeconds));
  return left > 0 ? static_cast<float>(left) : 0.0f;
}

// With the shipped weights 20, 5, 15, 12 … and r = 22, the total is 20 after slot 0 and 25 after
// slot 1, so slot 1 is returned. r = 20 still gives slot 0, as the comparison includes equality.
int SpinRewardController::SlotAt(const std::vector<RewardData>& slots, float r) {
  float total = 0.0f;
  for (size_t i = 0; i < slots.size(); ++i) {
    total += slots[i].ratio;
    if (total >= r) return static_cast<int>(i);
  }
  return 0;
}

int SpinRewardController::SetSpinRewardIndex() {
  const float sum = std::accumulate(listRewardData.begin(), listRewardData.end(), 0.0f,
                                    [](float total, const RewardData& slot) { return total + slot.ratio; });
  // Value() stops short of 1; the top end is reached only through the rounding of the product.
  SpinRewardIndex = SlotAt(listRewardData, Engine::Current().random().Value() * sum);
  return SpinRewardIndex;
}

int SpinRewardController::BeginSpin(bool freeSpin) {
  auto transaction = Prefs::Transaction();
  // A gift still waiting for its popup's answer is paid before the new draw takes its place.
  if (Prefs::GetInt(kOwedKindKey, kNothingOwed) != kNothingOwed) GiveOwedReward();
  if (freeSpin) UseFreeSpin();
  SetSpinRewardIndex();
  // An empty slot list also yields index 0, so the index is checked before it is used.
  if (SpinRewardIndex < static_cast<int>(listRewardData.size())) {
    const RewardData& slot = listRewardData[static_cast<size_t>(SpinRewardIndex)];
    SetOwed(static_cast<int>(slot.type), slot.value);
  }
  return SpinRewardIndex;
}

// Grants what BeginSpin stored, not the slot itself, so BeginSpin must come first. The slot is
// copied before the grant, and the caller gets that copy.
RewardData SpinRewardController::OnItemReward() {
  RewardData slot = SpinRewardIndex < static_cast<int>(listRewardData.size())
                        ? listRewardData[static_cast<size_t>(SpinRewardIndex)]
                        : RewardData{};
  switch (slot.type) {
    case RewardType::DRILL:
      LogEvent("Spin_Drill" + std::to_string(slot.value));
      break;
    case RewardType::GUN:
    case RewardType::SKIN:
      GiveOwedReward();
      LogEvent((slot.type == RewardType::GUN ? "Spin_Gun_" : "Spin_Skin_") +
                              Converter::ToItemNumberLog(slot.value));
      break;
    case RewardType::COIN:
      break;
  }
  return slot;
}

void SpinRewardController::OwedGiftPaid() { SetOwed(kNothingOwed, 0); }

void SpinRewardController::PayOwedGift() {
  const int kind = Prefs::GetInt(kOwedKindKey, kNothingOwed);
  const int amount = Prefs::GetInt(kOwedValueKey, 0);
  auto transaction = Prefs::Transaction();
  if (kind == static_cast<int>(RewardType::COIN))
    CoinManage::AddGem(amount);
  else if (kind == static_cast<int>(RewardType::DRILL))
    PrefInfo::AddDrill(amount);
  else
    return;
  OwedGiftPaid();
}

void SpinRewardController::GiveOwedReward() {
  const int kind = Prefs::GetInt(kOwedKindKey, kNothingOwed);
  const int value = Prefs::GetInt(kOwedValueKey, 0);
  SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (kind == static_cast<int>(RewardType::SKIN) || kind == static_cast<int>(RewardType::GUN)) {
    // Returning before the debt is cleared leaves the item for a later call.
    if (!catalogue) return;  // stays owed until a catalogue can take it
    auto transaction = Prefs::Transaction();
    if (kind == static_cast<int>(RewardType::SKIN))
      catalogue->OnPurchaseSkin(value);
    else
      catalogue->OnPurchaseGun(value);
    SetOwed(kNothingOwed, 0);
    return;
  }
  PayOwedGift();
}

// Takes the preferred kind while it has locked items, then the other kind, then coins. Without a
// catalogue the stored choice and the slot stay as they were.
void SpinRewardController::RandomItem(bool skinsFirst) {
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (!catalogue) return;
  const std::vector<int> skins = catalogue->GetListIdSkinLockAndAds();
  const std::vector<int> guns = catalogue->GetListIdGunLockAndAds();
  const std::vector<int>* first = skinsFirst ? &skins : &guns;
  const std::vector<int>* second = skinsFirst ? &guns : &skins;
  const std::vector<int>* list = !first->empty() ? first : !second->empty() ? second : nullptr;
  auto transaction = Prefs::Transaction();
  if (list) {
    const int at = Engine::Current().random().Between(0, static_cast<int>(list->size()) - 1);
    // `list` points at one of the two local vectors, so comparing addresses tells which kind was
    // drawn.
    Prefs::SetInt(kSkinGunKey, list == &skins ? kSkinKind : kGunKind);
    Prefs::SetInt(kSkinGunIdKey, (*list)[static_cast<size_t>(at)]);
  } else {
    Prefs::SetInt(kSkinGunKey, kCoinKind);
    Prefs::SetInt(kSkinGunIdKey, kCoinsInsteadOfItem);
  }
  UpdateRewardData();
}

void SpinRewardController::RandomSkin() { RandomItem(true); }
void SpinRewardController::RandomGun() { RandomItem(false); }

// Changes type, value and icon but not the ratio, so the slot keeps its weight whatever it holds.
// With nothing stored it shows coins.
void SpinRewardController::UpdateRewardData() {
  if (static_cast<int>(listRewardData.size()) <= kItemSlot) return;
  RewardData& slot = listRewardData[kItemSlot];
  const int kind = Prefs::GetInt(kSkinGunKey, kCoinKind);
  if (kind == kSkinKind || kind == kGunKind) {
    slot.type = kind == kGunKind ? RewardType::GUN : RewardType::SKIN;
    slot.value = Prefs::GetInt(kSkinGunIdKey, 0);
    slot.icon = itemIcon ? itemIcon(slot.type, slot.value) : nullptr;
  } else {
    slot.type = RewardType::COIN;
    slot.value = kCoinsInsteadOfItem;
    slot.icon = coinRandomIcon;
  }
}

// Redraws with the kind the slot held, so a gun just bought is replaced by another locked gun
// while one is left.
void SpinRewardController::CheckRewardData() {
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  const int kind = Prefs::GetInt(kSkinGunKey, kCoinKind);
  const int id = Prefs::GetInt(kSkinGunIdKey, 0);
  if (catalogue && kind == kGunKind && catalogue->IsGunOpenned(id))
    RandomGun();
  else if (catalogue && kind == kSkinKind && catalogue->IsSkinOpenned(id))
    RandomSkin();
  else
    UpdateRewardData();
}

void SpinRewardController::Awake() {
  if (!Instance) Instance = this;
}

void SpinRewardController::Start() {
  if (!ClaimSoleInstance(Instance, *this)) return;
  CheckTime();
  const FirstOpenController* firstOpen = FirstOpenController::instance;
  if (firstOpen && (firstOpen->IsOpenFirst() || firstOpen->IsFirstOpenInVersion())) {
    auto transaction = Prefs::Transaction();
    Prefs::SetInt(kFreeKey, 1);
    Prefs::SetInt(kSkinGunKey, kSkinKind);
    // 24 hours back is past the 12-hour wait, so GetTimeLeft gives 0 and agrees with the flag set
    // above.
    Prefs::SetString(kLastTimeKey, Converter::DateToString(Now().AddSeconds(-24 * 60 * 60)));
  }
  StartSequence(StartIE());
}

Sequence SpinRewardController::StartIE() {
  // Unscaled time keeps the wait finite even when the game's time scale is 0.
  const double giveUpAt = Time::unscaledTime() + kWaitForCatalogueSeconds;
  while (!SkinAndGunManage::Instance && Time::unscaledTime() < giveUpAt) co_await NextFrame();
  // Must precede RandomSkin: a skin granted here is then no longer locked and cannot be drawn for
  // slot 1.
  if (Prefs::GetInt(kOwedKindKey, kNothingOwed) != kNothingOwed) {
    Log::Info("Lucky spin: giving the reward of a spin that did not end");
    GiveOwedReward();
  }
  RandomSkin();
  IsInitDone = true;
}

void SpinRewardController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
