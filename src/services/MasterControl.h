#pragma once
// The advertising facade: rewarded videos with a boolean answer and interstitials. It keeps a
// single pending reward callback: a later request replaces one that was not answered yet. A
// video that is still playing when asked for takes the screen as it does on a phone: the game
// loses the focus (its time stands still, its music pauses) until the answer comes.
// Interstitials are paced (InterstitialPacing): a request the rules hold back shows nothing.

#include <functional>
#include <memory>

#include "platform/scene/Component.h"
#include "services/AdProvider.h"
#include "services/InterstitialPacing.h"

class MasterControl : public Component {
 public:
  static MasterControl* Instance;

  explicit MasterControl(std::unique_ptr<AdProvider> provider) : provider_(std::move(provider)) {}

  // Levels set up during this run; the level manager adds one at every set-up.
  int countGame = 0;

  // The window swaps the scripted answers for its overlays once the interface exists.
  void SetProvider(std::unique_ptr<AdProvider> provider) { provider_ = std::move(provider); }
  void ShowRewardedAd(std::function<void(bool)> callback);
  // True when one was shown.
  bool ShowInterstitialAd(InterstitialMoment moment = InterstitialMoment::BetweenLevels);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Answer(unsigned long long request, bool watched);
  void SetVideoOnScreen(bool onScreen);

  std::unique_ptr<AdProvider> provider_;
  InterstitialPacing pacing_;
  std::function<void(bool)> pendingReward_;
  unsigned long long pendingRequest_ = 0;
  unsigned long long lastRequest_ = 0;
  bool videoOnScreen_ = false;
};
