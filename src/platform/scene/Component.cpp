/*
 * Connects a component to its object's active state and to the scene's scheduler for timed work.
 * The methods reach both through gameObject_, which is set only when the component is attached, so
 * a component's constructor must not call them.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SequenceScheduler.h"

namespace {
// Taken by value, so the operation lives in the coroutine's own frame during the wait.
Sequence CallAfter(std::function<void()> operation, double delaySeconds) {
  co_await WaitForSeconds(delaySeconds);
  operation();
}
}  // namespace

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Under an inactive object only the flag changes; no notice goes out.
  if (!gameObject_->activeInHierarchy()) return;
  if (enabled)
    OnEnable();
  else
    OnDisable();
}

SequenceId Component::StartSequence(Sequence sequence) {
  return gameObject_->scene().scheduler().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) { gameObject_->scene().scheduler().Stop(id); }

void Component::StopAllSequences() { gameObject_->scene().scheduler().StopAll(*this); }

void Component::Invoke(std::function<void()> operation, double delaySeconds) {
  gameObject_->scene().scheduler().Start(*this, CallAfter(std::move(operation), delaySeconds), true);
}

void Component::CancelInvoke() { gameObject_->scene().scheduler().StopInvokes(*this); }
