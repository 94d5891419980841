#pragma once
// The back key (Escape on a keyboard; a phone's back button arrives as the same key): it goes to
// the top-most open panel that answers it, usually by pressing that panel's close button, and
// does nothing while the please-wait overlay blocks the screen.

#include <vector>

class BasePanel;
class Button;
class Scene;

namespace BackKey {

// False when no open panel answers the key.
bool Press(Scene& scene);

// Makes the back key on `panel` press the first of `buttons` that is shown and interactable, as
// a finger would (a panel that shows one of several ways out at a time lists them all).
void PressesButton(BasePanel& panel, std::vector<Button*> buttons);

// The home screen's answer: a yes/no question whether to quit the game; yes asks the engine to
// stop.
void AskToQuit();

}  // namespace BackKey
