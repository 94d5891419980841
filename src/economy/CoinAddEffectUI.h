#pragma once
// The flying-coins burst of every coin reward: coins scatter around the start point, pause and
// fly to the coin counter, each playing the pick-up sound as it lands. Purely visual. Coins are
// pooled copies of a hidden template and are never destroyed. Reached through `Instance`; a
// second effect destroys its own object.

#include <vector>

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class GameObject;

class CoinAddEffectUI : public Component {
 public:
  static CoinAddEffectUI* Instance;

  GameObject* coinImage = nullptr;  // the hidden template (an IconImage)
  std::vector<GameObject*> listImageCoin;  // the pool, children of this object
  float distanceSquareSpawn = 0.7f;  // radius of the scatter circle, canvas units
  int numberOfCoinImage = 20;  // coins per burst

  // One burst from `start` to `des` (canvas positions).
  void Show(Vector2 start, Vector2 des);
  // Stops the hide timers and hides every coin at once.
  void HideAll();

  void Start() override;
  void OnDestroy() override;

  static constexpr double kHideAfter = 1.35;  // seconds; the longest flight takes 1.3

 private:
  GameObject& CreateCoin();
  Sequence HideIE(GameObject& coin);
};
