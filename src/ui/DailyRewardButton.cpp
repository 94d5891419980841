/*
 * Turns one day's state into its cell's look; a day neither claimed nor selectable keeps its prize
 * in view but cannot be pressed.
 */
#include "ui/DailyRewardButton.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void DailyRewardButton::UpdateData(bool didGet, bool canSelect) {
  if (Button* button = gameObject().GetComponent<Button>()) button->interactable = canSelect;
  if (Cover) Cover->SetActive(didGet);
  if (Check) Check->SetActive(didGet);
  for (GameObject* object : externalObjects)
    if (object) object->SetActive(!didGet);
}

