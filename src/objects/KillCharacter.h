#pragma once
// A kill zone: the player, hostages and enemies that enter or touch it die. A corpse zone
// (`isCorpse`) kills only enemies.

#include "platform/scene/Component.h"

class Collider2D;
class ObjectProperties;
struct Collision2D;
struct LevelBuild;
struct LevelFileObject;

class KillCharacter : public Component {
 public:
  bool isCorpse = false;

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

  // Builds a kill zone from a rectangle of a level file.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 private:
  void Kill(GameObject& body);
};
