#pragma once
// A settings toggle that shows and flips one of the sound manager's switches: one status object
// shown while on, another while off, and an icon that changes with it.

#include "platform/scene/Component.h"

class GameObject;
class Image;
struct Sprite;

class SwitchButton : public Component {
 public:
  GameObject* activeStatusObject = nullptr;    // shown while the switch is on
  GameObject* deactiveStatusObject = nullptr;  // shown while it is off
  Image* iconImage = nullptr;                  // may be absent
  const Sprite* Sprite_On = nullptr;
  const Sprite* Sprite_Off = nullptr;

  // Flips the switch (nothing at all without an active status object).
  void OnClick();
  // Shows the status objects for the switch as it is (the icon stays).
  void FetchData();

 protected:
  virtual bool IsOn() const = 0;
  virtual void SetOn(bool on) = 0;

 private:
  void ShowStatus(bool on);
};
