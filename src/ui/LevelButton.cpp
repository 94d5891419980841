/*
 * Shows a level's number, background and star row, skipping parts that are unset.
 */
#include "ui/LevelButton.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LevelButton::Init(const Sprite* sp, bool t, int starCount, Stars stars) {
  if (levelTxt) levelTxt->text = std::to_string(level);
  if (starDad) starDad->SetActive(t);
  if (t) {
    // A starCount of 2 over three images gives two earned stars, then an empty one.
    for (int i = 0; i < static_cast<int>(listStarImg.size()); ++i)
      if (listStarImg[i]) listStarImg[i]->sprite = i < starCount ? stars.passed : stars.lock;
  }
  if (im) im->sprite = sp;
}
