#pragma once
// One reward of a spin slot, a chest or a day: its kind, the amount or the item id, its
// picture, and its weight in a weighted draw.

struct Sprite;

enum class RewardType { COIN = 0, DRILL = 1, SKIN = 2, GUN = 3 };

struct RewardData {
  RewardType type = RewardType::COIN;
  int value = 0;                  // coins or drills; the item id for SKIN and GUN
  const Sprite* icon = nullptr;   // may be absent: the views then draw the kind's own picture
  float ratio = 1.0f;             // weight in a draw, 0 for never
};
