/*
 * Keeps a list of particles, moves them step by step, adds new ones on schedule and draws each by
 * its shape. Simulate first ages, moves and removes particles; then, while playing, it splits the
 * elapsed time at loop ends and passes each span to EmitDue, which tells Emit how many to add. The
 * play time and the fraction of a particle still owed carry over between steps, and Play resets
 * both. World-space particles are converted once, at birth, so Draw has to cancel the emitter's
 * own matrix for them.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Random.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

Vector2 Direction(float degrees) { return {std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)}; }

// Two overloads under one name let LifetimeCurve::Evaluate blend numbers and colours with the same
// code.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Color Mix(Color a, Color b, float t) { return a.Lerp(b, t); }

// Soft disc: each ring adds a little alpha, so the centre is brightest.
constexpr float kGlowRadii[] = {1.0f, 0.82f, 0.64f, 0.47f, 0.3f};
constexpr float kGlowAlphaPerLayer = 0.25f;

constexpr int kChipCorners = 5;

}  // namespace

float FloatRange::Pick(Random& random) const { return min + (max - min) * random.Value(); }

// Keys must be in ascending time order, as the first one at or after t ends the search. With keys
// 1 at time 0 and 0 at time 1, t = 0.25 gives 0.75. Two keys at the same time make a step: exactly
// at that time the earlier one counts, just after it the later one.
template <typename Value>
Value LifetimeCurve<Value>::Evaluate(float t, Value fallback) const {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& from = keys[i - 1];
      const Key& to = keys[i];
      const float span = to.time - from.time;
      return Mix(from.value, to.value, span > 0.0f ? (t - from.time) / span : 1.0f);
    }
  }
  return keys.back().value;
}

// The template's body is in this source file, so the types used elsewhere are instantiated here;
// another value type needs its own line and a Mix overload.
template struct LifetimeCurve<Color>;
template struct LifetimeCurve<float>;

// Particles already alive stay. The time-0 bursts have to fire here because the first span in
// Simulate leaves out its start.
void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0.0f;
  rateDebt_ = 0.0f;
  EmitDue(0.0f, 0.0f, true);
}

void ParticleSystem::Stop(StopBehavior behavior) {
  playing_ = false;
  if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Start() {
  if (playOnStart) Play();
}

void ParticleSystem::Update() { Simulate(static_cast<float>(Time::deltaTime())); }

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;

  Vector2 gravity = Engine::Current().physics().gravity() * gravityModifier;
  // Gravity points down in the world, whichever way a locally simulated emitter is turned.
  if (simulationSpace == SimulationSpace::Local) gravity = WorldMatrix().Inverse().ApplyVector(gravity);
  // Exponential decay does not depend on how time is cut into steps: two steps of 0.1 s slow a
  // particle as much as one of 0.2 s.
  const float keep = drag > 0.0f ? std::exp(-drag * seconds) : 1.0f;
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + gravity * seconds) * keep;
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.angularVelocity * seconds;
  }
  // Removal comes before emission, so the dead free their places under maxParticles and new
  // particles are first drawn at age 0.
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

  // Once emission has ended, the remaining particles are still moved and aged above.
  if (!playing_) return;
  float from = time_;
  float to = time_ + seconds;
  // One long step may cross several loop ends. With duration 1, time 0.9 and a step of 0.3, this
  // emits for (0.9, 1], fires the time-0 bursts, then leaves (0, 0.2] for the call after the loop.
  while (to >= duration) {
    EmitDue(from, duration, false);
    if (!looping) {
      time_ = duration;
      playing_ = false;
      return;
    }
    to -= duration;
    from = 0.0f;
    // A new loop: its time-0 bursts fire too.
    EmitDue(0.0f, 0.0f, true);
    // Without a positive duration `to` would never shrink below it, so one pass has to be enough.
    if (duration <= 0.0f) break;
  }
  EmitDue(from, to, false);
  time_ = to;
}

// Emits the bursts timed in (from, to] (or [from, to] with `includeFrom`) and the steady rate over
// that span.
void ParticleSystem::EmitDue(float from, float to, bool includeFrom) {
  for (const ParticleBurst& burst : bursts)
    if ((burst.time > from || (includeFrom && burst.time == from)) && burst.time <= to) Emit(burst.count);
  // The fraction is carried over, so low rates work at short steps: 10 per second at 0.016 s adds
  // 0.16 a step, and the seventh step reaches 1.12, emits one and keeps 0.12. Particles refused by
  // maxParticles are not owed later.
  rateDebt_ += rateOverTime * (to - from);
  const int due = static_cast<int>(rateDebt_);
  rateDebt_ -= static_cast<float>(due);
  Emit(due);
}

void ParticleSystem::Emit(int count) {
  Random& random = Engine::Current().random();
  const bool world = simulationSpace == SimulationSpace::World;
  const Matrix2D toWorld = world ? WorldMatrix() : Matrix2D{};
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Vector2 heading;
    Vector2 position;
    if (shape == EmissionShape::Circle) {
      heading = Direction(random.Value() * 360.0f);
      // The square root spreads particles evenly over the area: a quarter of them fall within half
      // the radius, which is a quarter of the disc.
      position = heading * (radius * std::sqrt(random.Value()));
    } else {
      heading = Direction(direction + (random.Value() - 0.5f) * angle);
      const Vector2 across = Direction(direction + 90.0f);
      position = across * (radius * (random.Value() * 2.0f - 1.0f));
    }
    Particle particle;
    particle.position = position;
    particle.velocity = heading * startSpeed.Pick(random);
    // The lower limit keeps DrawParticle from dividing by a zero lifetime.
    particle.lifetime = std::max(1e-3f, startLifetime.Pick(random));
    particle.size = startSize.Pick(random);
    particle.rotation = startRotation.Pick(random);
    particle.angularVelocity = angularVelocity.Pick(random);
    particle.color = mixStartColors ? startColor.Lerp(startColorAlt, random.Value()) : startColor;
    particle.shapeSeed = random.Value();
    if (world) {
      particle.position = toWorld.Apply(particle.position);
      particle.velocity = toWorld.ApplyVector(particle.velocity);
    }
    particles_.push_back(particle);
  }
}

// Walks from the emitter up to the root, putting each parent on the left so that a point passes
// through the innermost transform first.
Matrix2D ParticleSystem::WorldMatrix() const {
  Matrix2D matrix;
  for (const Transform* t = &transform(); t; t = t->parent())
    matrix = Matrix2D::FromTrs(t->localPosition, t->localRotation, t->localScale) * matrix;
  return matrix;
}

void ParticleSystem::Draw(RenderContext& context) const {
  if (particles_.empty()) return;
  const Matrix2D own = context.transform();
  // The context maps the emitter's own units; world particles need the view alone.
  if (simulationSpace == SimulationSpace::World) context.SetTransform(own * WorldMatrix().Inverse());
  for (const Particle& particle : particles_) DrawParticle(context, particle);
  // Put back so that later drawing does not inherit the changed transform.
  context.SetTransform(own);
}

void ParticleSystem::DrawParticle(RenderContext& context, const Particle& particle) const {
  const float life = particle.age / particle.lifetime;
  const float size = particle.size * sizeOverLifetime.Evaluate(life, 1.0f);
  if (size <= 0.0f) return;
  const Color color = particle.color * colorOverLifetime.Evaluate(life, Color{});
  if (color.a <= 0.0f) return;
  const float half = size * 0.5f;

  switch (particleShape) {
    case ParticleShape::Circle:
      context.FillCircle(particle.position, half, color, 20);
      break;
    case ParticleShape::Glow:
      // The middle lies under all five discs, the outer edge under one. A colour alpha of 0.8
      // gives each disc 0.2.
      for (float layer : kGlowRadii)
        context.FillCircle(particle.position, half * layer, color.WithAlpha(color.a * kGlowAlphaPerLayer), 24);
      break;
    case ParticleShape::Chip: {
      std::vector<Vector2> outline;
      outline.reserve(kChipCorners);
      for (int corner = 0; corner < kChipCorners; ++corner) {
        // Corner distances from the seed: every chip has its own outline, stable over its life.
        const float wobble = std::fmod(particle.shapeSeed * (7.31f + 3.17f * static_cast<float>(corner)), 1.0f);
        // Reach stays between 0.65 and 1 of the half size. Seed 0.5 at corner 0 gives a wobble of
        // 0.655 and a reach of 0.88. The line joining a corner's two neighbours, 72 degrees to
        // either side, passes at most 0.31 from the centre, so the outline stays convex, as
        // FillConvex needs.
        const float reach = half * (0.65f + 0.35f * wobble);
        outline.push_back(particle.position +
                          Direction(particle.rotation + 360.0f * static_cast<float>(corner) / kChipCorners) * reach);
      }
      context.FillConvex(outline, color);
      break;
    }
    case ParticleShape::Spark: {
      Vector2 tail = particle.velocity * sparkStretch;
      // A slow spark is lengthened to twice its width so that it still reads as a streak: size 0.1
      // at speed 2 and stretch 0.05 would be 0.1 long and becomes 0.2. The test compares squares,
      // hence the 4.
      if (tail.SqrMagnitude() < 4.0f * size * size) tail = particle.velocity.Normalized() * (2.0f * size);
      context.DrawLine(particle.position - tail, particle.position, size, color);
      break;
    }
    case ParticleShape::Ring:
      context.DrawRing(particle.position, half, size * ringThickness, color, 40);
      break;
  }
}
