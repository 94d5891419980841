/*
 * Adds to the shared pin a way to drop its bar and a trigger test that, during a search, catches a
 * new one.
 */
#include "objects/Pin_IceBar.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

void Pin_IceBar::RemoveConnectedBody() {
  if (joint) joint->SetConnectedBody(nullptr);
}

void Pin_IceBar::OnTriggerEnter2D(Collider2D& other) {
  if (!isChecking || other.gameObject().tag != ObjectTag::IceBar) return;
  // The body is taken from the collider's parent; a collider without a parent leaves the search
  // running.
  if (const GameObject* bar = other.gameObject().parent()) Catch(bar->GetComponent<Rigidbody2D>());
}

void Pin_IceBar::Build(GameObject& object, const LevelFileObject& source, ObjectProperties&, LevelBuild&) {
  Assemble(object.AddComponent<Pin_IceBar>(), source, Color::Hex(0x7FC8F0));
}
