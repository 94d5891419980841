#pragma once
// The back key (Escape on a keyboard; a phone's back button arrives as the same key): it goes to
// the top-most open panel that answers it (BasePanel::onBack), usually by pressing that panel's
// close button, or to an overlay in front of the panels (BackAnswer); an overlay without an
// answer, such as the please-wait one, takes the key and does nothing.

#include <functional>
#include <vector>

#include "platform/scene/Component.h"

class BasePanel;
class Button;
class Scene;

// The back key's answer on an object that is not a panel, such as an advertisement drawn over
// everything: taken while the object is active. Empty: the key is taken and nothing happens.
class BackAnswer : public Component {
 public:
  std::function<void()> answer;
};

namespace BackKey {

// False when no open panel or overlay takes the key.
bool Press(Scene& scene);

// Makes the back key on `panel` press the first of `buttons` that is shown and interactable, as
// a finger would (a panel that shows one of several ways out at a time lists them all).
void PressesButton(BasePanel& panel, std::vector<Button*> buttons);

// The home screen's answer: a yes/no question whether to quit the game; yes asks the engine to
// stop.
void AskToQuit();

}  // namespace BackKey
