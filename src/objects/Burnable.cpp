/*
 * Finds the ice bar behind a touched object, preferring the parent's, and burns it when there is
 * one.
 */
#include "objects/Burnable.h"

#include "platform/scene/GameObject.h"

Burnable* IceBarOf(const GameObject& touched) {
  if (GameObject* parent = touched.parent())
    if (Burnable* bar = parent->GetComponent<Burnable>()) return bar;
  return touched.GetComponent<Burnable>();
}

void BurnIceBar(const GameObject& touched) {
  if (Burnable* bar = IceBarOf(touched)) bar->Burn();
}
