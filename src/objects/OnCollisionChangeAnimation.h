#pragma once
// A zone around a character: while a flying rocket is inside it the character looks scared,
// and it calms down when the rocket leaves.

#include "platform/scene/Component.h"

class Character;
class GameObject;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class OnCollisionChangeAnimation : public Component {
 public:
  Character* character = nullptr;
  bool isChangedBullet = false;  // the rocket is inside and the character scared

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  // Builds a zone from a rectangle or ellipse of a level file, with the link `character` (an
  // Enemy or a Hostage).
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);
};
