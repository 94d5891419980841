#pragma once
// One chest of the chest room: closed until a key opens it, then its prize is paid at once and
// shown in it when the lid has opened.

#include <functional>
#include <string>

#include "economy/RewardData.h"
#include "platform/scene/Component.h"

class Image;
class StateAnimator;
class Text;

class ChestButton : public Component {
 public:
  static constexpr double kRevealSeconds = 0.8;  // from the tap to the prize showing

  RewardData thisData;
  Image* rewardIcon = nullptr;
  Text* rewardDescription = nullptr;
  StateAnimator* chestAnim = nullptr;
  std::string idleLock = "idleLock", open = "open";  // clips of chestAnim
  bool isClicked = false;
  // Shows a skin or gun prize in the gift panel; `onContinue` runs when the player goes on.
  // Unset while there is no gift panel: the prize shows in the chest only.
  std::function<void(const RewardData&, std::function<void()> onContinue)> showItem;

  // Closed, locked, without a prize.
  void Init();
  void UpdateData(const RewardData& data);
  // Pays the prize and opens the lid.
  void Open();

 private:
  // Credits the prize in one transaction and logs it.
  void Grant();
  Sequence RevealIE();
};
