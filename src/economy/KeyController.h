#pragma once
// The keys collected in levels and the prize draw of the chest room. Enough keys (valRequire)
// open the chest room after a level; each chest's prize is drawn from listRewardData, where
// SKIN and GUN entries stand for a still-locked item chosen at the draw. Reached through
// `Instance`; a second controller destroys its own object.

#include <vector>

#include "core/GameLinks.h"
#include "economy/GeneralKey.h"
#include "economy/RewardData.h"

class KeyController : public GeneralKey, public KeysLink {
 public:
  static KeyController* Instance;
  static constexpr const char* kCountKey = "KEY";
  static constexpr double kWaitForCounterSeconds = 1.0;

  std::vector<RewardData> listRewardData;
  std::vector<int> listOpenned;  // positions given during this visit of the chest room
  std::vector<int> listSkinLock;  // the locked items of the last draw

  // The shipped chest prizes; the entry at position 5 is usable as it stands.
  static std::vector<RewardData> DefaultRewards();

  explicit KeyController(std::vector<RewardData> rewards = DefaultRewards());

  bool IsEnoughKey() const;
  // Spends the collected keys on entering the chest room.
  void GetReward();
  void ResetVal();
  // The prize of the chest being opened; `val` (keys used so far) changes nothing.
  RewardData GetReward(int val);

  int KeyCount() const override { return GetValue(); }
  int valRequire() const override { return valRequire_; }
  void CollectKey(Vector2 position) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The entry chosen among those not given yet, or -1 when every entry was given.
  int DrawPosition();
  // Fills a SKIN or GUN entry with a locked item, trying `first`'s list, then the other;
  // false when both are empty.
  bool FillItem(RewardData& entry, RewardType first);
  Sequence ShowCountIE();

  int valRequire_ = 3;  // keys that open the chest room
};
