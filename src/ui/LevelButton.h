#pragma once
// One button of the level select: the level's number over a background that shows whether the
// level is locked, open or passed, and for an open level a row of earned and empty stars.

#include <vector>

#include "platform/scene/Component.h"

class Image;
class Text;
struct Sprite;

class LevelButton : public Component {
 public:
  int level = 1;
  Text* levelTxt = nullptr;
  Image* im = nullptr;                // the background
  std::vector<Image*> listStarImg;    // left to right
  GameObject* starDad = nullptr;      // the star row

  // The earned and the empty star.
  struct Stars {
    const Sprite* passed = nullptr;
    const Sprite* lock = nullptr;
  };

  // `sp`: the background; `t`: the level is open, so its row shows `starCount` earned stars.
  void Init(const Sprite* sp, bool t, int starCount, Stars stars);
};
