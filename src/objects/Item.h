#pragma once
// A drill pickup or a kill item; the object's own tag says which. A drill pickup ("Item_Drill")
// turns the rocket that enters it into a drill, once, and disappears. A kill item
// ("KillCharacter") kills the player, hostages and enemies that touch it, and stays.

#include "platform/scene/Component.h"

class GameObject;
class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class Item : public Component {
 public:
  bool IsOk = false;  // taken already

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

  // Builds a pickup from a point, ellipse or rectangle of a level file; its string property
  // `tag` is "Item_Drill" (the default) or "KillCharacter".
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 private:
  void Meet(GameObject& body);
  void GiveDrill(GameObject& rocket);
};
