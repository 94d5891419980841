#pragma once
// The lucky spin's logic and stored state: the eight weighted slots, slot 1's still-locked skin
// or gun (500 coins once nothing is left), the free spin every 12 hours, and the reward owed by a
// spin until it is given. Reached through `Instance`; a second controller destroys its object.

#include <functional>
#include <string>
#include <vector>

#include "economy/RewardData.h"
#include "platform/scene/Component.h"

class SpinRewardController : public Component {
 public:
  static SpinRewardController* Instance;

  static constexpr const char* kFreeKey = "SPIN_FREE";          // 1: the free spin is available
  static constexpr const char* kLastTimeKey = "SPIN_LASTTIME";  // date text of the last free spin
  static constexpr const char* kSkinGunKey = "SPIN_SKINGUN";    // slot 1: 0 a skin, 1 a gun, else coins
  static constexpr const char* kSkinGunIdKey = "SPIN_SKINGUNID";
  // The drawn reward not given yet (kind, -1 for none, and amount or id): a spin interrupted by
  // closing the game is given at the next start.
  static constexpr const char* kOwedKindKey = "SPIN_OWED";
  static constexpr const char* kOwedValueKey = "SPIN_OWED_VALUE";

  static constexpr int kItemSlot = 1;
  static constexpr int kCoinsInsteadOfItem = 500;
  static constexpr int kFreeSpinSeconds = 12 * 60 * 60;

  std::vector<RewardData> listRewardData;  // the eight slots
  const Sprite* coinRandomIcon = nullptr;  // slot 1's picture when it holds coins
  // Slot 1's picture for a skin or gun record (its iconProgressEndgame); unset draws none.
  std::function<const Sprite*(RewardType type, int id)> itemIcon;
  int SpinRewardIndex = 0;
  bool IsInitDone = false;

  // The slots a new game starts with: coins, drills and the item slot, with their weights.
  static std::vector<RewardData> ShippedSlots();

  bool HasFreeSpin() const;
  void UseFreeSpin();
  void CheckTime();
  // Seconds from now until the free spin returns; 0 once that moment has passed.
  float GetTimeLeft() const;

  // The slot whose running weight total first reaches `r`, from 0 to the weights' sum; slot 0
  // when none does.
  static int SlotAt(const std::vector<RewardData>& slots, float r);
  int SetSpinRewardIndex();
  // Draws the slot of a new spin and stores it as owed; a free spin is used in the same
  // transaction, and a reward still owed is given first. Returns the slot.
  int BeginSpin(bool freeSpin);
  // Gives the owed skin or gun (with the owed state cleared in one transaction) and logs the
  // slot's event. Coins and drills stay owed until the gift popup pays them (OwedGiftPaid, in
  // the popup's payment transaction) or PayOwedGift does.
  RewardData OnItemReward();
  void OwedGiftPaid();
  // Pays the owed coins or drills once and clears the owed state, together; does nothing when
  // nothing is owed.
  void PayOwedGift();

  void RandomSkin();
  void RandomGun();
  void UpdateRewardData();
  void CheckRewardData();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Draws slot 1 from the first non-empty list of locked items, else coins.
  void RandomItem(bool skinsFirst);
  // A reward owed from a spin that did not end: items granted, coins and drills paid once.
  void GiveOwedReward();
  Sequence StartIE();
};
