#pragma once
// The key counter of the HUD and the home screen: one slot per key, lit for the keys collected.
// A key picked up in a level shows the counter for a moment. Reached through `Instance`; a second
// counter destroys its own object.

#include <vector>

#include "platform/Vector2.h"
#include "ui/BasePanel.h"

class Image;
struct Sprite;

class KeyUI : public BasePanel {
 public:
  static KeyUI* Instance;
  static constexpr float kShowSeconds = 1.5f;

  std::vector<Image*> listKeyImg;
  const Sprite* keyOnSprite = nullptr;
  const Sprite* keyOffSprite = nullptr;
  float timerOff = 0;  // seconds until the counter hides again

  // Lights the first `val` slots.
  void UpdateStart(int val);
  // Lights slot `val` - 1 when there is one.
  void UpdateKey(int val);
  // Shows the counter with the new key lit, and hides it kShowSeconds later.
  void UpdateKey(int val, Vector2 pos);

  void Start() override;
  void OnDestroy() override;

 private:
  Sequence HideIE();
  SequenceId hiding_;
};
