#pragma once
// One slot's view on the lucky wheel: its picture and its caption.

#include "economy/RewardData.h"
#include "platform/scene/Component.h"

class Image;
class Text;

class SpinRewardItem : public Component {
 public:
  RewardData thisData;
  Image* icon = nullptr;
  Text* descrciption = nullptr;

  // Shows the slot: coins and drills by their amount, an item as "SKIN" or "GUN" at a smaller scale.
  void UpdateData(const RewardData& data);
};
