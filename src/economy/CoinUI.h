#pragma once
// The coin counters: every label shows the balance, and a marker gives the point where flying
// coins land. A panel of its own (the HUD hides it while a level is played). Reached through
// `Instance` (the first counter created).

#include <vector>

#include "platform/Vector2.h"
#include "ui/BasePanel.h"

class Text;
class Transform;

class CoinUI : public BasePanel {
 public:
  static CoinUI* Instance;

  std::vector<Text*> CoinText;
  Transform* CoinPosTrans = nullptr;

  // Where flying coins land: the marker's position (the counter's own when there is none).
  Vector2 CoinPos() const;
  // Writes the balance into every label, as plain digits.
  void UpdateCoin();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
