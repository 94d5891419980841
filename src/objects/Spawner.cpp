/*
 * Stocks inactive drops from a sequence that tests its limits again after each wait, so SpawnToxic
 * ends it at the next test.
 */
#include "objects/Spawner.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

void Spawner::SpawnToxic(int /*dropCount*/) { isInit = true; }

Sequence Spawner::FillIE() {
  while (toxicDrop && !isInit && static_cast<int>(listToxicDrops.size()) < defaultDropCount) {
    GameObject& drop = toxicDrop->Instantiate(gameObject());
    drop.SetActive(false);
    listToxicDrops.push_back(&drop);
    for (int frame = 0; frame < kFramesPerDrop; ++frame) co_await NextFrame();
  }
}
