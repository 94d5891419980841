/*
 * Hides the cover on selection, restores it on deselection; tolerates none.
 */
#include "ui/SelectTypeButton.h"

#include "platform/scene/GameObject.h"

void SelectTypeButton::OnSelect() {
  if (Cover) Cover->SetActive(false);
}

void SelectTypeButton::OnDeselect() {
  if (Cover) Cover->SetActive(true);
}
