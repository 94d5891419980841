#include "objects/Pin_WoodBar.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

void Pin_WoodBar::CheckNew() {
  timer = 0.0f;
  isChecking = true;
  checkFrame_ = Time::frameCount();
}

void Pin_WoodBar::Look(Collider2D& other) {
  // Contacts told in the frame of the cut were measured before it: the piece they show may be gone.
  if (!isChecking || Time::frameCount() == checkFrame_) return;
  // A bar piece is a sprite below the bar's object, with a body of its own.
  const GameObject* parent = other.gameObject().parent();
  if (parent && parent->tag == ObjectTag::WoodBarPinned) Catch(other.attachedRigidbody());
}

void Pin_WoodBar::Build(GameObject& object, const LevelFileObject& source, ObjectProperties&, LevelBuild&) {
  Assemble(object.AddComponent<Pin_WoodBar>(), source, Color::Hex(0xB7BEC6));
}
