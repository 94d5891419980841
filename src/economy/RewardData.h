#pragma once
// One reward of the daily reward, the lucky spin or a chest: its kind and amount (coins or
// drills) or item id (skins and guns).

#include <string>

enum class RewardType { COIN = 0, DRILL = 1, SKIN = 2, GUN = 3 };

struct RewardData {
  RewardType type = RewardType::COIN;
  int value = 0;      // coins, drills, or the catalogue id of a skin or gun
  std::string icon;   // picture name, may be empty
  float ratio = 0.0f; // weight in a weighted draw
};
