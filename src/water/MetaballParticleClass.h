#pragma once
// One pooled water particle: a small dynamic circle body on the water layer. What it does to
// others is decided by them from its tag: "Water_Toxic" kills characters and presses floor
// buttons, plain water (the template's tag) only pushes and is pushed.

#include <array>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectTag.h"

class Collider2D;
class CircleCollider2D;
class Hydrel_Spawner;
class Rigidbody2D;

class MetaballParticleClass : public Component {
 public:
  Color fillColor;  // the water colour given at set-up
  bool isToxic = false;
  bool isAxit = false;  // acid: marked only, no behaviour reads it
  bool inUsed = false;  // lent to a spawner; cleared by the object manager's Clear
  Hydrel_Spawner* SpawnerParent = nullptr;
  ObjectTag templateTag = ObjectTag::Water;  // the tag plain water gets back at set-up

  // The colour the particle is drawn in: its spawner's fill, or for the "Toon" look the pure
  // colour of its channel; blending moves it toward its neighbours'.
  Color spriteColor;

  // The glow pulses between these as the manager's glow amount goes from 0 to 1.
  float glow_Size = 0.0f;  // glow scale at amount 0
  float targetSize = 1.0f;  // glow scale at amount 1, kept from the template across set-ups
  Color glow_Color, targetColor;
  float glowScale = 1.0f;  // the glow's scale this frame
  Color glowColor;

  // The trail's settings. Trails stay hidden: nothing switches one on, and one that was on is
  // cut when the particle slows below trail_MinVel or is switched on or off.
  struct Trail {
    bool emitting = false;
    float startWidth = 0.4f, endWidth = 0.4f;  // world units
    float time = 0.1f;                         // seconds a point stays
    Color startColor, endColor;
  };
  Trail trail;
  float trail_MinVel = 0.02f;  // squared speed, units² per second²

  bool isAutoDeactive = false;  // copied from the spawner, read by no behaviour
  float deactiveTime = 0.25f, deactiveTime_Cd = 0.25f;
  bool blendingColor = false;  // copied from the spawner's blending
  int breathFrames = 30;       // Blend works once every breathFrames + 1 calls
  int framesCount = 0;
  bool wasTransform = false;  // re-coloured by Transformer this frame

  // Called once by the object manager right after it creates the particle: free and inactive.
  void OnCreate();
  // Prepares the particle for emission at `pos`, scaled by `scale`, in `color`.
  void Setup(Vector2 pos, float scale, Color color, bool toxic, bool axit);
  // Setup, then the sprite and the trail take `color` at once. `transformNear` is not used.
  void Transformer(Vector2 pos, float scale, Color color, bool toxic, bool axit, bool transformNear);
  // Once every breathFrames + 1 calls, while moving: the colours of this particle and each
  // overlapping particle of another colour move 2.5 % toward each other.
  void Blend();

  bool Active() const;
  void SetActive(bool active);
  Color GetWaterColor() const { return spriteColor; }

  Rigidbody2D& rb() const { return *rb_; }
  CircleCollider2D& cc() const { return *cc_; }
  // World radius of the body.
  float Radius() const;
  // How far the liquid drawn around a particle reaches, in body radii: far enough that resting
  // neighbours merge into one surface (a lone drop shows about three quarters of it).
  static constexpr float kLiquidReach = 2.0f;

  void Update() override;

 private:
  void CutTrail() { trail.emitting = false; }

  Rigidbody2D* rb_ = nullptr;
  CircleCollider2D* cc_ = nullptr;
  std::array<Collider2D*, 4> Contacts{};  // neighbours found by Blend
};
