#include "core/InstantRatePopup.h"

#include "core/GameController.h"
#include "services/FirstOpenController.h"

namespace InstantRatePopup {

void OpenAndClose(const std::function<void()>& callback) {
  if (FirstOpenController::instance) FirstOpenController::instance->PlayerRated();
  if (callback)
    callback();
  else if (GameController::Instance)
    GameController::Instance->ShowEndDisplay();
}

}  // namespace InstantRatePopup
