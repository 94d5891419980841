#pragma once
// One reward of a prize list (chest prizes, wheel slots, gifts): its kind, the amount of coins or
// drills or the id of a skin or gun, its picture and its chance.

#include <string>

enum class RewardType { COIN = 0, DRILL = 1, SKIN = 2, GUN = 3 };

struct RewardData {
  RewardType type = RewardType::COIN;
  int value = 0;     // coins or drills; the item id for SKIN and GUN
  std::string icon;  // the catalogue record's icon for SKIN and GUN; unused for coins and drills
  float ratio = 0;   // the entry's chance, 0 to 1
};
