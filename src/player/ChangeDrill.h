#pragma once
// Developer toggle button used while authoring levels: switches the rocket's drill mode on and
// off and says which on its label.

#include <string>

#include "platform/scene/Component.h"

class ChangeDrill : public Component {
 public:
  std::string text;  // the button's label

  void OnClick();
};
