/*
 * Counts keys in the preference store and draws chest prizes from listRewardData. Within one visit
 * GetReward(int) asks DrawPosition for an entry not given yet, marks it in listOpenned and, for a
 * skin or gun entry, lets FillItem put a locked item's id into it. ResetVal has to run before the
 * next visit, or the positions already given stay out of the draw. The counter view is optional:
 * keys are stored even when KeyUI is absent.
 */
#include "economy/KeyController.h"

#include <algorithm>

#include "economy/KeyUI.h"
#include "economy/SkinAndGunManage.h"
#include "platform/SoleInstance.h"
#include "platform/scene/Engine.h"
#include "services/FirstOpenController.h"

KeyController* KeyController::Instance = nullptr;

namespace {
constexpr int kFallbackPosition = 5;  // the entry given when no item is left to unlock
}  // namespace

std::vector<RewardData> KeyController::DefaultRewards() {
  return {
      {RewardType::COIN, 100, nullptr, 0.30f},  {RewardType::DRILL, 1, nullptr, 0.25f}, {RewardType::COIN, 200, nullptr, 0.20f},
      {RewardType::SKIN, 0, nullptr, 0.08f},    {RewardType::GUN, 0, nullptr, 0.08f},   {RewardType::COIN, 300, nullptr, 0.10f},
      {RewardType::DRILL, 3, nullptr, 0.06f},   {RewardType::COIN, 500, nullptr, 0.04f},
  };
}

KeyController::KeyController(std::vector<RewardData> rewards) : listRewardData(std::move(rewards)) { KEY = kCountKey; }

void KeyController::Awake() {
  if (!ClaimSoleInstance(Instance, *this)) return;
  GameLinks::Get().keys = this;
}

void KeyController::Start() {
  if (Instance != this) return;
  const FirstOpenController* firstOpen = FirstOpenController::instance;
  if (firstOpen && (firstOpen->IsOpenFirst() || firstOpen->IsFirstOpenInVersion())) FirstInit();
  StartSequence(ShowCountIE());
}

void KeyController::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  if (GameLinks::Get().keys == this) GameLinks::Get().keys = nullptr;
}

Sequence KeyController::ShowCountIE() {
  // Unscaled time keeps the limit at one real second even when game time is slowed or stopped.
  const double until = Time::unscaledTime() + kWaitForCounterSeconds;
  while (!KeyUI::Instance && Time::unscaledTime() < until) co_await NextFrame();
  if (KeyUI::Instance) KeyUI::Instance->UpdateStart(GetValue());
}

bool KeyController::IsEnoughKey() const { return GetValue() >= valRequire_; }

void KeyController::CollectKey(Vector2 position) {
  AddValue(1);
  if (KeyUI::Instance) KeyUI::Instance->UpdateKey(GetValue(), position);
}

void KeyController::GetReward() {
  // All keys are spent, also those above the requirement: 4 with 3 needed leaves 0, not 1.
  SetValue(0);
  if (KeyUI::Instance) KeyUI::Instance->UpdateStart(0);
}

void KeyController::ResetVal() { listOpenned.clear(); }

int KeyController::DrawPosition() {
  Random& random = Engine::Current().random();
  const auto given = [this](int i) { return std::find(listOpenned.begin(), listOpenned.end(), i) != listOpenned.end(); };
  // Each entry rolls its own number, from the last entry to the first, so a ratio is the chance at
  // its turn: with the default list position 7 is tried at 0.04, and position 6 at 0.06 only if 7
  // missed.
  const int count = static_cast<int>(listRewardData.size());
  for (int i = count - 1; i >= 0; --i)
    if (!given(i) && random.Value() <= listRewardData[i].ratio) return i;
  // Rare prizes get a second, more generous pass from the front.
  for (int i = 0; i < count; ++i)
    if (!given(i) && random.Value() <= 3 * listRewardData[i].ratio) return i;
  // Both passes can miss every entry; taking the first free one makes sure a prize comes out.
  for (int i = 0; i < count; ++i)
    if (!given(i)) return i;
  return -1;
}

bool KeyController::FillItem(RewardData& entry, RewardType first) {
  const SkinAndGunManage* catalogue = SkinAndGunManage::Instance;
  if (!catalogue) return false;
  const RewardType second = first == RewardType::SKIN ? RewardType::GUN : RewardType::SKIN;
  for (const RewardType kind : {first, second}) {
    const bool skins = kind == RewardType::SKIN;
    listSkinLock = skins ? catalogue->GetListIdSkinLockAndAds() : catalogue->GetListIdGunLockAndAds();
    if (listSkinLock.empty()) continue;
    const int id = listSkinLock[Engine::Current().random().Between(0, static_cast<int>(listSkinLock.size()) - 1)];
    entry.type = kind;
    entry.value = id;
    entry.icon = nullptr;  // the views draw the item's own picture from its id
    return true;
  }
  return false;
}

RewardData KeyController::GetReward(int /*val*/) {
  if (listRewardData.empty()) return {};
  const int position = DrawPosition();
  if (position < 0) return listRewardData.front();
  listOpenned.push_back(position);
  RewardData& entry = listRewardData[position];
  if (entry.type != RewardType::SKIN && entry.type != RewardType::GUN) return entry;
  if (FillItem(entry, entry.type)) return entry;
  // In the default list this is the 300 coins. Only the drawn position was marked, so this one is
  // not used up by it; the min keeps a shorter list in range.
  return listRewardData[std::min<size_t>(kFallbackPosition, listRewardData.size() - 1)];
}
