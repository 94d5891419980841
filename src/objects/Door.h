#pragma once
// A sliding door: a button slides its panel to the open position (or back to where it stood)
// in 0.25 s, and the panel is gone once the move ends. A door that starts open (`isOpenned`)
// stands at the open position.

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class ObjectProperties;
struct LevelBuild;
struct LevelFileObject;

class Door : public Component {
 public:
  static constexpr double kMoveSeconds = 0.25;

  Transform* doorImgTrans = nullptr;  // the panel: its picture and body
  bool isOpenned = false;             // starts open; never changes while playing
  Transform* posDes = nullptr;        // child 0: the open position
  Vector2 defaultPos;
  Vector2 destinationPos;
  bool isMoving = false;

  void Start() override;
  void DoChangeState();
  void DoOpen();
  void DoClose();

  // Builds a door from a rectangle: the panel's shape. The object property `posDes` names a
  // point object where the panel's centre goes when open; without it, one panel height up.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 private:
  void Move(Vector2 target, bool opening);
  Sequence MoveIE(Vector2 target);
};
