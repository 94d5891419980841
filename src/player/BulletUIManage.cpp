/*
 * Keeps the shot count and mirrors it in a row of icons that is reused from level to level.
 * SetupStart must run first in a level: it resets the count, adds missing icons and lays out the
 * row. UpdateData then lowers the count and greys icons from the left. Without a sample image the
 * counting still works and the icon list stays empty.
 */
#include "player/BulletUIManage.h"

#include <algorithm>

#include "platform/SoleInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

BulletUIManage* BulletUIManage::Instance = nullptr;

void BulletUIManage::Awake() {
  if (!ClaimSoleInstance(Instance, *this)) return;
  GameLinks::Get().shots = this;
}

// A refused duplicate must leave the links of the instance in charge alone.
void BulletUIManage::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  if (GameLinks::Get().shots == this) GameLinks::Get().shots = nullptr;
}

void BulletUIManage::SetupStart(int numberMax) {
  NumberOfBulletMax = std::max(0, numberMax);
  CurrentNumberOfButtlet = NumberOfBulletMax;
  if (!imgSample) return;
  if (listBulletIcon.empty()) {
    listBulletIcon.push_back(imgSample);
    // Read only once, before PlaceIcons moves the sample; reading it again in a later level would
    // shift the row.
    if (const UIRect* rect = imgSample->gameObject().GetComponent<UIRect>()) rowCentre_ = rect->offset;
  }
  // Done before copying, so that new icons take over this picture from the sample.
  if (bulletSprite) UpdateBulletImg(*bulletSprite);
  // Icons are never destroyed: a later level with fewer shots hides the extra ones.
  while (static_cast<int>(listBulletIcon.size()) < NumberOfBulletMax) listBulletIcon.push_back(&CopyOfSample());
  for (int i = 0; i < static_cast<int>(listBulletIcon.size()); ++i) {
    listBulletIcon[i]->gameObject().SetActive(i < NumberOfBulletMax);
    listBulletIcon[i]->color = normalColor;
  }
  PlaceIcons();
}

// With 3 shots at the start, the first call leaves 2 and greys icon 0. The cap by list size covers
// a counter without icons.
void BulletUIManage::UpdateData() {
  const int before = CurrentNumberOfButtlet;
  CurrentNumberOfButtlet = std::max(0, before - 1);
  // After k shots the first k icons are grey.
  const int fired = std::min(NumberOfBulletMax - CurrentNumberOfButtlet, static_cast<int>(listBulletIcon.size()));
  for (int i = 0; i < fired; ++i) listBulletIcon[i]->color = disabledColor;
}

// 0 shots left give 1 star, 1 gives 2, and 2 or more give 3.
int BulletUIManage::GetStarCount() const { return std::clamp(CurrentNumberOfButtlet + 1, 1, 3); }

void BulletUIManage::UpdateBulletImg(const Sprite& sprite) {
  for (Image* icon : listBulletIcon) {
    icon->sprite = &sprite;
    icon->SetNativeSize();
  }
}

Image& BulletUIManage::CopyOfSample() {
  GameObject& sample = imgSample->gameObject();
  GameObject& copy = sample.scene().CreateObject(sample.name, sample.parent());
  const UIRect* sampleRect = sample.GetComponent<UIRect>();
  UIRect& rect = copy.AddComponent<UIRect>();
  if (sampleRect) {
    rect.size = sampleRect->size;
    rect.anchor = sampleRect->anchor;
    rect.offset = sampleRect->offset;
  }
  Image& image = copy.AddComponent<Image>();
  image.sprite = imgSample->sprite;
  image.sortingOrder = imgSample->sortingOrder;
  return image;
}

// At a spacing of 80, three icons sit at -80, 0 and 80 from the centre, two at -40 and 40.
void BulletUIManage::PlaceIcons() {
  const float middle = static_cast<float>(NumberOfBulletMax - 1) * 0.5f;
  for (int i = 0; i < NumberOfBulletMax; ++i)
    if (UIRect* rect = listBulletIcon[i]->gameObject().GetComponent<UIRect>())
      rect->offset = rowCentre_ + Vector2{(static_cast<float>(i) - middle) * iconSpacing, 0.0f};
}
