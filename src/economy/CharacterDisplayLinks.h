#pragma once
// What the skin and gun catalogue asks of the characters shown outside the levels. The shop's
// preview character and the home character implement these and register themselves in
// SkinAndGunManage (playerShop, homeAnim); a display that is not there is skipped.

struct SkinData;

class ShopCharacterLink {
 public:
  virtual ~ShopCharacterLink() = default;
  // Both are ignored while the shop is closed.
  virtual void PreviewSkin(const SkinData& skin) = 0;
  virtual void PreviewGun(const SkinData& gun) = 0;
};

class HomeCharacterLink {
 public:
  virtual ~HomeCharacterLink() = default;
  // The selection was applied again: renew the animation-event listener at the next idle change.
  virtual void Clear() = 0;
};
