/*
 * Restarts a group of emitters from a cleared state and, for an auto-hiding effect, schedules the
 * switch-off that frees a pooled copy.
 */
#include "effects/BaseEffect.h"

#include <algorithm>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

void BaseEffect::Play() {
  Stop();
  for (ParticleSystem* particle : listParticle) particle->Play();
  // A switched-off effect has nothing to hide.
  if (isAutoHide && gameObject().activeInHierarchy()) Invoke([this] { Deactive(); }, timerDelayHide);
}

void BaseEffect::Stop() {
  for (ParticleSystem* particle : listParticle) particle->Stop(StopBehavior::StopEmittingAndClear);
}

void BaseEffect::Deactive() { gameObject().SetActive(false); }

// Throws std::bad_function_call when no builder was ever set.
BaseEffect& BaseEffect::Clone(GameObject& parent) const { return builder(parent); }

// False for an effect with no emitters.
bool BaseEffect::IsAlive() const {
  return std::any_of(listParticle.begin(), listParticle.end(), [](const ParticleSystem* particle) { return particle->IsAlive(); });
}
