#pragma once
// Advertisements of the desktop game, drawn over the interface: a rewarded video is a dark
// full-screen overlay counting down 5 s of real time with a close button (closing early answers
// false, reaching 0 answers true); an interstitial is a card that closes itself after 2 s or
// when closed.

#include <functional>

#include "services/AdProvider.h"

class Button;
class GameObject;
class Image;
class Text;

class AdOverlay : public AdProvider {
 public:
  static constexpr int kRewardedSeconds = 5;
  static constexpr double kInterstitialSeconds = 2.0;

  // Builds its (hidden) objects under `canvas`, drawn above everything built before.
  explicit AdOverlay(GameObject& canvas);

  void PlayRewarded(std::function<void(bool watched)> finished) override;
  bool PlayInterstitial() override;

  bool IsShowingRewarded() const;
  bool IsShowingInterstitial() const;
  // What the close buttons do.
  void CloseRewarded();
  void CloseInterstitial();

 private:
  void FinishRewarded(bool watched);

  GameObject* rewarded_ = nullptr;
  Image* rewardedBackground_ = nullptr;  // owns the countdown
  Text* countdown_ = nullptr;
  GameObject* interstitial_ = nullptr;
  Image* interstitialBackground_ = nullptr;
  std::function<void(bool)> finished_;
};
