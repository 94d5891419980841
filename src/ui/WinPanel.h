#pragma once
// The win panel: counts the stars in, pays the level's coins, offers three times that again for
// a rewarded video, shows the progress track, and leads to the next level, a replay or the lucky
// spin. Reached through `Instance`; a second panel destroys its own object.

#include <functional>
#include <vector>

#include "platform/Color.h"
#include "services/InterstitialPacing.h"
#include "ui/BasePanel.h"

class Button;
class Image;
class StateAnimator;
class Text;
class Transform;
struct Sprite;

class WinPanel : public BasePanel {
 public:
  static WinPanel* Instance;

  Text* levelText = nullptr;  // may be absent
  std::vector<StateAnimator*> listStarAnimator;  // clips "idle" and "in"
  Transform* coinStartTrans = nullptr;
  Transform* coinStartTransAds = nullptr;
  Button* buttonAds = nullptr;
  StateAnimator* buttonAdsAnimator = nullptr;  // clip "stop" ends its attention loop
  Text* coinGetText = nullptr;
  Text* coinAdsText = nullptr;
  std::vector<GameObject*> progressObjects;
  Image* adsIcon_Img = nullptr;
  Image* adsIcon1_Img = nullptr;
  Image* adsBtn_Img = nullptr;
  const Sprite* adsIcon_Available_Spr = nullptr;
  const Sprite* adsIcon_notAvailable_Spr = nullptr;
  const Sprite* adsIcon1_Available_Spr = nullptr;
  const Sprite* adsIcon1_notAvailable_Spr = nullptr;
  const Sprite* adsbtn_Available_Spr = nullptr;
  const Sprite* adsbtn_notAvailable_Spr = nullptr;
  Text* adsText = nullptr;
  Color adsText_normalColor;
  Color adsText_disabledColor{0.6f, 0.6f, 0.6f, 1.0f};
  GameObject* SpinButton = nullptr;
  GameObject* notiSpin = nullptr;
  GameObject* tutSpin = nullptr;
  GameObject* tutSpin1 = nullptr;

  // Set by the screens that exist around the panel; each is skipped while unset.
  std::function<bool()> hasFreeSpin;  // a free lucky spin is available
  std::function<void(float)> UpdateProgress;  // moves the progress-track display
  std::function<void()> openSpinFromWin;  // opens the lucky spin, which comes back here
  BasePanel* keyUI = nullptr;  // the key display, hidden while the lucky spin shows
  // The key row: one icon per key the chest room needs, lit for the keys collected so far.
  std::vector<Image*> listKeyRowImg;
  const Sprite* keyRowOnSprite = nullptr;
  const Sprite* keyRowOffSprite = nullptr;

  int reward = 100;  // base coins of the current win

  static constexpr double kCoinDelay = 0.3;  // seconds from opening to the coin grant

  void Active() override;
  // Opens the panel on coins that were paid already (after a win with the progress track full):
  // it shows them and offers the video, but grants nothing itself.
  void ActiveWithoutGrant();
  void ActiveImediately() override;
  void Deactive() override;

  void ButtonNext();
  void ButtonReplay();
  void ButtonAds();
  void ButtonSpin();
  void AdsReward();

  // Coins for `stars` stars given the best stored result and whether the level was passed.
  static int RewardFor(int stars, int lastStarLevel, bool passedBefore);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateSpinButton();
  void UpdateKeyRow();
  void SetAdsLook(bool available);
  Sequence StarIE();
  Sequence CoinIE();
  // The interstitial of a win comes once the stars are in and the coins have reached the
  // counter, or when the player goes on (next, replay) before; once per opening.
  Sequence InterstitialIE();
  void AskInterstitial(InterstitialMoment moment);

  bool grantsReward_ = true;      // this opening pays `reward`
  bool askedInterstitial_ = true;  // this opening asked for its interstitial already
};
