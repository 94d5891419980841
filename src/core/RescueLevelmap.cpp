/*
 * Gathers the hostages below Dad_Hostage afresh at each level start and passes the win and loss
 * calls on to them.
 */
#include "core/RescueLevelmap.h"

#include "objects/Hostage.h"
#include "platform/scene/GameObject.h"

void RescueLevelmap::OnStartLevel() {
  StartLevel();
  listHostage.clear();
  if (Dad_Hostage) Dad_Hostage->gameObject().GetComponentsInChildren(listHostage);
  CollectEnemies();
}

void RescueLevelmap::WinHostage() {
  for (Hostage* hostage : listHostage) hostage->Win();
}

void RescueLevelmap::LoseHostage() {
  for (Hostage* hostage : listHostage) hostage->Lose();
}
