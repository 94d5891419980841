#pragma once
// Base of every living figure in a level: the player, enemies and hostages. Other objects kill
// a character through TakeDamage with the tag of whatever kills it.

#include "platform/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectTag.h"

// Every character's body: a box of this width and height standing on its position.
inline constexpr Vector2 kCharacterBodySize{0.45f, 0.95f};

class Character : public Component {
 public:
  bool bIsAlive = false;
  Transform* thisTrans = nullptr;  // cached at start

  virtual void TakeDamage(ObjectTag /*killerTag*/) {}
  virtual void TakeDamage(ObjectTag /*killerTag*/, Vector2 /*force*/) {}
  virtual void Dead(ObjectTag /*killerTag*/) { bIsAlive = false; }
  virtual void Idle() {}
  virtual void Attack() {}
  virtual void Scared() {}
  virtual void Win() {}
  virtual void Lose() {}
  virtual void Setup() {
    bIsAlive = true;
    thisTrans = &transform();
  }
  virtual void Setup(Vector2 /*bornPos*/) {}

  void Init() { bIsAlive = true; }
};
