#pragma once
// A mode tab of the level select: its cover dims it while another tab is chosen.

#include "platform/scene/Component.h"

class SelectTypeButton : public Component {
 public:
  GameObject* Cover = nullptr;

  void OnSelect();
  void OnDeselect();
};
