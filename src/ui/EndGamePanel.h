#pragma once
// A combined win/lose end panel reachable only through buttons bound in the scene (the level
// flow opens WinPanel and LosePanel). Reached through `Instance`.

#include "ui/BasePanel.h"

class StateAnimator;
class Text;
class Transform;

class EndGamePanel : public BasePanel {
 public:
  static EndGamePanel* Instance;

  GameObject* ReplayButton = nullptr;
  GameObject* NextButton = nullptr;
  GameObject* ADSButton = nullptr;
  GameObject* WinObject = nullptr;
  GameObject* LoseObject = nullptr;
  GameObject* Ground = nullptr;
  GameObject* LoseFloatingObject = nullptr;
  Text* coinGetText = nullptr;
  Text* levelText = nullptr;
  Text* levelText1 = nullptr;
  Transform* CoinStartPos = nullptr;
  Transform* CoinAdsStartPos = nullptr;
  Transform* coinPosTrans = nullptr;
  StateAnimator* animDoor = nullptr;

  bool isWinz = false;
  bool isClicked = false;  // one press per opening
  int reward = 50;

  void Active() override;
  void Deactive() override;
  void Active_Edited(bool isWin);
  void UpdateData();
  void ButtonGetCoin();
  void ButtonNext();
  void ButtonHome();
  void ButtonReplay();
  void ShowReplayButton();
  void ShowNextButton();
  void ButtonLotery();

  void Awake() override;
  void OnDestroy() override;

 private:
  Sequence WinCoinIE();
  // Flies coins from `start` to the landing point, credits them and refreshes the counter.
  void Pay(Transform* start, int coins);
  // True the first time after an opening.
  bool TakeClick();
};
