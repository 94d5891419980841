#pragma once
// One mouth of a teleport pair: bodies, the rocket and laser beams that enter it come out of
// its partner. After each passage both mouths ignore arrivals for half a second, so that what
// came out is not sent straight back; toxic water keeps entering the mouth it went in by.

#include "platform/Vector2.h"
#include "platform/scene/Component.h"

class Collider2D;
class GameObject;
class ObjectProperties;
class Teleportable;
class Transform;
struct Collision2D;
struct LevelBuild;
struct LevelFileObject;

class Teleport : public Component {
 public:
  static constexpr float kBlockSeconds = 0.5f;
  static constexpr float kArrivalScale = 0.1f;       // of the body's own scale, as it comes out
  static constexpr double kBodyGrowSeconds = 0.3;    // back to full size, for a touching body
  static constexpr double kOtherGrowSeconds = 0.5;   // for anything else that enters
  static constexpr Vector2 kDefaultSize{1.2f, 1.2f};  // a point object's mouth, world units
  static constexpr float kLaserExitGap = 0.1f;        // a default laser exit outside the opening

  Teleport* other = nullptr;           // the partner mouth
  Transform* outPos = nullptr;         // where bodies and the rocket come out of this mouth
  Transform* outPosLaser = nullptr;    // where a laser beam comes out of this mouth
  Collider2D* colliderBase = nullptr;  // the mouth's colliders, switched off while blocked
  Collider2D* colliderSelf = nullptr;
  bool isBlock = false;                // arrivals are ignored
  float blockTimer = 0.0f;             // seconds left blocked

  // Where what is sent to this mouth comes out: outPos, else the mouth's centre.
  Vector2 ExitPosition() const;
  // Ignores arrivals for kBlockSeconds, colliders off.
  void Block();
  // A body touched the opening.
  void DoTele(const Collision2D& collision);
  // A collider entered the opening: the rocket, or a trigger of anything else.
  void DoTele(Collider2D& collider);

  void Update() override;

  // Builds a mouth from a point, ellipse or rectangle of a level file, with the links `other`
  // (required), `outPos` and `outPosLaser`.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 private:
  void SetCollidersEnabled(bool enabled);
  // Shrinks `body` to a tenth at the partner's exit and grows it back over `seconds` on
  // `owner`, a component of the body, so that the growth ends with the body.
  void Carry(GameObject& body, Component& owner, double seconds, Teleportable* told);
  void NotePassage(const GameObject& body) const;
  // Where `body` comes out of this mouth: the exit, water drops a little to the side in turn.
  Vector2 ArrivalPoint(const GameObject& body);

  int waterArrivals_ = 0;
};
