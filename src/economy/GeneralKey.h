#pragma once
// A whole-number counter kept in the preference store under KEY; it never stores a negative value.

#include <string>

#include "platform/scene/Component.h"

class GeneralKey : public Component {
 public:
  std::string KEY;  // the preference key of the counter

  void FirstInit();
  int GetValue() const;
  // Stores `val`, or 0 when it is negative.
  void SetValue(int val);
  // Adds `addAmount` (negative to take away), stopping at 0.
  void AddValue(int addAmount);
};
