#pragma once
// A spring that kicks whatever body lands on its pad: the coil squeezes, the body gets one
// push along the spring's up direction, the coil stretches past its length and settles. A
// body landing during a kick gets nothing.

#include "platform/scene/Component.h"

class ObjectProperties;
class Rigidbody2D;
class Transform;
struct Collision2D;
struct LevelBuild;
struct LevelFileObject;

class Spring : public Component {
 public:
  float force = 50.0f;             // kick strength, newtons for one physics step
  Transform* rotateTrans = nullptr;  // its up direction is the kick direction
  Transform* surface = nullptr;      // the pad that bodies land on
  Transform* spring = nullptr;       // the coil, squeezed by scaling its height
  Transform* surfacePos = nullptr;   // where the pad sits on top of the coil
  bool isDoingAnim = false;
  float timer = 0.0f;  // seconds into the current phase of a kick

  // Starts a kick for `body` unless one is under way.
  void DoAnim(Rigidbody2D& body);

  void OnCollisionEnter2D(const Collision2D& collision) override;

  // Builds a spring standing on the bottom of a rectangle (or a point) of a level file; the
  // object's rotation turns the kick.
  static void Build(GameObject& object, const LevelFileObject& source, ObjectProperties& properties, LevelBuild& build);

 private:
  Sequence KickIE(GameObject* kicked);
  // One frame of a phase: the coil's height eases toward `target`, the pad follows.
  void Ease(float& height, float target, float duration);
  void PlaceSurface();
};
