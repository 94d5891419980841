#pragma once
// The player character on the win and lose panels: each time its panel shows, it wears the skin
// and gun in use, plays its reaction once (a cheer or a slump) and then idles.

#include <memory>
#include <string>

#include "ui/CharacterDisplay.h"

class GameObject;
struct InterfaceBuilder;

class EndPanelCharacter : public CharacterDisplay {
 public:
  void OnEnable() override;
};

// Puts the figure on `card`, standing on its top edge at the right, with `reaction` and the
// resting idle `rest`. Nothing when the player skeleton cannot be loaded.
void AddEndPanelCharacter(InterfaceBuilder& ui, GameObject& card, const std::string& reaction,
                          const std::string& rest);
