#pragma once
// The chest room, opened after a level when enough keys were collected: three keys open three
// of its chests, each paying a drawn prize; twice per visit a rewarded video gives three keys
// more. Entering spends the collected keys. Reached through `Instance`; a second room destroys
// its own object.

#include <functional>
#include <vector>

#include "platform/Color.h"
#include "ui/BasePanel.h"

class Button;
class ChestButton;
class Image;
class Text;
struct Sprite;

class KeyPanel : public BasePanel {
 public:
  static KeyPanel* Instance;
  static constexpr int kKeysPerTurn = 3;
  static constexpr int kAdsPerVisit = 2;
  static constexpr double kDeclineDelay = 2.0;  // seconds before the offer can be declined

  std::vector<ChestButton*> listChestButton;
  const Sprite* keyAvailableSprite = nullptr;
  const Sprite* keyNotAvailableSprite = nullptr;
  std::vector<Image*> listKeyImg;
  int keyLeft = 0;  // keys left in this turn
  GameObject* OpenAllObj = nullptr;  // the offer of more keys for a video
  Button* AdsButton = nullptr;
  GameObject* NextButton = nullptr;  // declines the offer
  Image* AdsButtonImg = nullptr;
  const Sprite* AdsAvailableSprite = nullptr;
  const Sprite* AdsNotAvailableSprite = nullptr;
  Text* AdsButtonTxt = nullptr;
  Color adsTextNormalColor{1, 1, 1, 1};
  Color adsTextDisabledColor{0.6f, 0.6f, 0.6f, 1};
  Image* AdsIconImg = nullptr;
  const Sprite* IconAdsAvailableSprite = nullptr;
  const Sprite* IconAdsNotAvailableSprite = nullptr;
  Image* KeyIconImg = nullptr;
  const Sprite* IconKeyAvailableSprite = nullptr;
  const Sprite* IconKeyNotAvailableSprite = nullptr;
  GameObject* KeyObj = nullptr;  // the row of key icons
  GameObject* ContinueButton = nullptr;
  std::function<void()> callBack;  // run when the room is left
  int ads = 0;  // video offers left in this visit

  // Opens the room; `action` runs when it is left.
  void Active(std::function<void()> action);
  void Active() override;
  void OpenChest(int index);
  void ButotnAds();
  void ButtonContinue();

  void Start() override;
  void OnDestroy() override;

 private:
  void SetAdsLook(bool available);
  void GiveKeys();
  Sequence ShowDeclineIE();
};
