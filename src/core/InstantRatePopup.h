#pragma once
// The rate popup as the screens show it until it has a panel of its own: the player closes it
// at once. Closing records the rating, so it is offered once per installation, and leads on to
// what it was opened with, or without that to the end display of the level.

#include <functional>

namespace InstantRatePopup {

void OpenAndClose(const std::function<void()>& callback);

}  // namespace InstantRatePopup
