#pragma once
// One record of the skin or gun catalogue. Pictures are named, not stored: the character
// displays and the rocket draw them from the player skeleton.

#include <string>

struct SkinData {
  int id = 0;                       // equals the record's position in its list
  std::string name;                 // skin: a skin of the player skeleton; gun: its attachment in "rocket" and "00/gun"
  std::string animationName;        // for designers only
  bool isAds = false;               // unlocked by watching adsCount rewarded videos instead of paying
  int adsCount = 0;
  bool isDailyGift = false;         // only the daily reward gives it
  std::string icon;                 // shop and reward picture
  std::string iconProgressEndgame;  // progress track and gift panel picture
  std::string bulletImage;          // gun: the rocket picture in flight
  std::string bulletImageIcon;      // gun: the shots-left icon
  int price = 0;                    // coins, for an item that is neither isAds nor isDailyGift
};
