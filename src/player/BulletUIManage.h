#pragma once
// Counts the shots left in a level, shows one rocket icon per shot on the HUD (the icons of
// fired shots tinted `disabledColor`) and turns the shots left into the star rating of a win.
// Reached through `Instance`; a second counter destroys its own object.

#include <vector>

#include "core/GameLinks.h"
#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class Image;
struct Sprite;

class BulletUIManage : public Component, public ShotCounterLink {
 public:
  static BulletUIManage* Instance;

  // The first shot icon, placed by the HUD; further icons are copies of it beside it, at
  // `iconSpacing` canvas units, the row centred on the sample's place. None: no icons.
  Image* imgSample = nullptr;
  float iconSpacing = 80.0f;
  const Sprite* bulletSprite = nullptr;  // the gun's shot icon; none keeps the sample's picture
  std::vector<Image*> listBulletIcon;    // every icon made so far, imgSample first
  Color normalColor{1, 1, 1, 1};
  Color disabledColor{0, 0, 0, 1};

  int NumberOfBulletMax = 0;       // shots the level started with
  int CurrentNumberOfButtlet = 0;  // shots left, never below 0

  // Prepares the counter and its icons for a level with `numberMax` shots.
  void SetupStart(int numberMax);
  // One shot was fired: its icon turns grey.
  void UpdateData();
  bool canShoot() const { return CurrentNumberOfButtlet > 0; }
  // Shots left + 1, within 1 to 3.
  int GetStarCount() const override;
  // Gives every icon this picture at its natural size.
  void UpdateBulletImg(const Sprite& sprite);

  void Awake() override;
  void OnDestroy() override;

 private:
  Image& CopyOfSample();
  // Lays the shown icons out in a row centred where the sample was placed.
  void PlaceIcons();

  Vector2 rowCentre_;
};
