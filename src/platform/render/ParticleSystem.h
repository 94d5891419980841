#pragma once
// A particle emitter that simulates and draws its own particles: bursts and a steady rate over a
// duration (optionally looping), random start values, an emission shape, gravity and drag,
// colour and size over each particle's lifetime, and one of a few procedural particle shapes.
// Simulation runs in game time in Update. Sizes are diameters; speeds are units per second;
// angles are degrees counter-clockwise in the emitter's own units.

#include <vector>

#include "platform/Color.h"
#include "platform/Matrix2D.h"
#include "platform/Vector2.h"
#include "platform/render/Renderer.h"

class Random;

// A value drawn uniformly between `min` and `max`.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  float Pick(Random& random) const;
};

// Piecewise-linear keys over a particle's life (time 0 to 1), held flat outside the first and
// last key. No keys: the default value.
template <typename Value>
struct LifetimeCurve {
  struct Key {
    float time;
    Value value;
  };
  std::vector<Key> keys;
  Value Evaluate(float t, Value fallback) const;
};
using ColorOverLifetime = LifetimeCurve<Color>;
using SizeOverLifetime = LifetimeCurve<float>;

struct ParticleBurst {
  float time = 0.0f;  // seconds after Play (within each loop)
  int count = 0;
};

enum class EmissionShape {
  Circle,  // from within `radius` of the centre, moving outward in every direction
  Cone,    // from a segment of width 2 × `radius` across `direction`, moving within ± angle / 2 of it
};

enum class ParticleShape {
  Circle,  // a flat disc
  Glow,    // a soft disc: concentric translucent circles, brightest in the middle
  Chip,    // an irregular spinning chip of debris
  Spark,   // a line stretched along the velocity; its size is the line's width
  Ring,    // an outline circle (shockwaves)
};

enum class SimulationSpace {
  Local,  // particles move with the emitter
  World,  // particles keep their world position when the emitter moves
};

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
  Vector2 position;  // in the simulation space
  Vector2 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  float rotation = 0.0f;         // degrees
  float angularVelocity = 0.0f;  // degrees per second
  Color color;
  float shapeSeed = 0.0f;  // 0 to 1, varies the outline of chips
};

class ParticleSystem : public Renderer {
 public:
  // Timing.
  float duration = 1.0f;  // seconds of emission per play (per loop when looping)
  bool looping = false;
  bool playOnStart = false;
  int maxParticles = 256;

  // Emission.
  float rateOverTime = 0.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;

  // Start values of each particle.
  FloatRange startLifetime{1.0f, 1.0f};  // seconds
  FloatRange startSpeed{1.0f, 1.0f};
  FloatRange startSize{0.2f, 0.2f};
  FloatRange startRotation{0.0f, 0.0f};
  FloatRange angularVelocity{0.0f, 0.0f};
  Color startColor;
  Color startColorAlt;  // each particle starts at a random mix of the two colours
  bool mixStartColors = false;

  // Emission shape.
  EmissionShape shape = EmissionShape::Circle;
  float radius = 0.0f;
  float direction = 90.0f;  // cone axis
  float angle = 30.0f;      // full opening of the cone

  // Forces.
  float gravityModifier = 0.0f;  // multiple of the physics gravity (9.81 units/s² down)
  float drag = 0.0f;             // fraction of speed lost per second, exponentially

  // Over lifetime (multiplied onto the start values).
  ColorOverLifetime colorOverLifetime;
  SizeOverLifetime sizeOverLifetime;

  SimulationSpace simulationSpace = SimulationSpace::Local;

  // Drawing.
  ParticleShape particleShape = ParticleShape::Circle;
  float sparkStretch = 0.05f;    // spark length per unit of speed (seconds of travel)
  float ringThickness = 0.12f;   // ring line width as a fraction of its size

  // Restarts emission from time 0; bursts at time 0 are emitted at once.
  void Play();
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
  // Removes every particle; emission goes on if playing.
  void Clear();
  // Emitting: between Play and the end of the duration (never ends when looping) or Stop.
  bool IsPlaying() const { return playing_; }
  // Emitting or still showing particles.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds since Play within the current loop.
  float time() const { return time_; }

  // Advances by `seconds`: ages and moves the particles, then emits.
  void Simulate(float seconds);

  void Start() override;
  void Update() override;
  void Draw(RenderContext& context) const override;

 private:
  void Emit(int count);
  void EmitDue(float from, float to, bool includeFrom);
  void DrawParticle(RenderContext& context, const Particle& particle) const;
  // The emitter's own units to world units, through every parent.
  Matrix2D WorldMatrix() const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0.0f;
  float rateDebt_ = 0.0f;  // fractional particles owed by the steady rate
};
