#pragma once
// A visual effect: a group of particle emitters played and stopped together, optionally
// switching its object off a while after each play so that pooled copies return to their pool.

#include <functional>
#include <vector>

#include "platform/scene/Component.h"

class GameObject;
class ParticleSystem;

class BaseEffect : public Component {
 public:
  std::vector<ParticleSystem*> listParticle;
  bool isAutoHide = false;
  float timerDelayHide = 1.7f;  // seconds from a play to the hide

  // The engine cannot copy objects, so an effect keeps the function that built it; a copy is
  // built afresh under `parent` (see EffectLibrary).
  std::function<BaseEffect&(GameObject& parent)> builder;

  // Stops, then plays every emitter from the start. An auto-hiding effect hides timerDelayHide
  // after this play; a later play does not move an earlier hide.
  virtual void Play();
  // Stops every emitter and removes its particles, so that a replay starts clean.
  virtual void Stop();
  // Switches the effect's object off.
  void Deactive();

  // A fresh copy made by `builder` under `parent`.
  BaseEffect& Clone(GameObject& parent) const;
  // Some emitter is emitting or still shows particles.
  bool IsAlive() const;
};
