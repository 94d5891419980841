#pragma once
// One reward of the spin slots, the chest prizes, the daily reward and the gift popup.

struct Sprite;

enum class RewardType { COIN = 0, DRILL = 1, SKIN = 2, GUN = 3 };

struct RewardData {
  RewardType type = RewardType::COIN;
  int value = 0;                 // coins or drills; the item id for a skin or gun
  const Sprite* icon = nullptr;
  int ratio = 0;                 // weight in a weighted draw
};
