#pragma once
// One day cell of the daily reward: usable only while it is the day to claim; the cover and the
// tick show once the day is claimed, the extra objects (its prize) while it is not.

#include <vector>

#include "platform/scene/Component.h"

class Button;
class GameObject;

class DailyRewardButton : public Component {
 public:
  int id = 0;  // the day's index, set by the panel
  GameObject* Cover = nullptr;
  GameObject* Check = nullptr;
  std::vector<GameObject*> externalObjects;  // may be empty

  void UpdateData(bool didGet, bool canSelect);
};
