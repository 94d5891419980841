/*
 * Plays one named clip at a time and switches between clips by transitions. Play runs a clip's
 * start and poses its first frame; each Update then moves the time on, poses again, runs the end
 * function when due, and only afterwards tests the transitions. A clip's own functions may call
 * Play, so the state is set before they run.
 */
#include "platform/ui/StateAnimator.h"

#include "platform/scene/Time.h"

namespace {
// Takes a string_view as the key: the maps' transparent comparator allows the lookup without
// building a string.
template <typename Value>
Value ValueOr(const std::map<std::string, Value, std::less<>>& values, std::string_view name, Value fallback) {
  const auto found = values.find(name);
  return found != values.end() ? found->second : fallback;
}
}  // namespace

void StateAnimator::AddClip(std::string name, Clip clip) { clips_[std::move(name)] = std::move(clip); }

bool StateAnimator::HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

bool StateAnimator::Play(std::string_view name) {
  const auto found = clips_.find(name);
  if (found == clips_.end()) return false;
  current_ = found->first;
  time_ = 0.0;
  playing_ = true;
  const Clip& clip = found->second;
  if (clip.atStart) clip.atStart();
  // A clip of no length (or one whose start switched it away) is done at once.
  if (playing_ && current_ == found->first && clip.duration <= 0.0) {
    playing_ = false;
    if (clip.sample) clip.sample(1.0f);
    if (clip.atEnd) clip.atEnd();
  } else if (playing_ && clip.sample) {
    clip.sample(0.0f);
  }
  return true;
}

void StateAnimator::OnEnable() {
  if (!defaultClip.empty()) Play(defaultClip);
}

void StateAnimator::AddTransition(Transition transition) { transitions_.push_back(std::move(transition)); }

void StateAnimator::SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }

void StateAnimator::SetInteger(std::string_view name, int value) { integers_[std::string(name)] = value; }

bool StateAnimator::GetBool(std::string_view name) const { return ValueOr(bools_, name, false); }

int StateAnimator::GetInteger(std::string_view name) const { return ValueOr(integers_, name, 0); }

void StateAnimator::Update() {
  Advance();
  FollowTransition();
}

void StateAnimator::FollowTransition() {
  for (const Transition& transition : transitions_) {
    if (!transition.from.empty() && transition.from != current_) continue;
    // The target is compared first, so a condition leading to the current clip is not even called.
    if (transition.to == current_ || !transition.when(*this)) continue;
    Play(transition.to);
    // At most one transition is taken per update, so earlier ones have priority.
    return;
  }
}

void StateAnimator::Advance() {
  if (!playing_) return;
  const auto found = clips_.find(current_);
  if (found == clips_.end()) {
    playing_ = false;
    return;
  }
  const Clip& clip = found->second;
  time_ += Time::unscaledDeltaTime();
  if (time_ < clip.duration) {
    if (clip.sample) clip.sample(static_cast<float>(time_ / clip.duration));
    return;
  }
  if (clip.loop) {
    while (time_ >= clip.duration) time_ -= clip.duration;
    // The wrapped time keeps its remainder: a 0.9 s loop reaching 1.0 s goes on from 0.1 s. A loop
    // never gets to `atEnd`.
    if (clip.sample) clip.sample(static_cast<float>(time_ / clip.duration));
    return;
  }
  // Cleared before the callbacks, so that a clip played from `atEnd` stays playing.
  playing_ = false;
  if (clip.sample) clip.sample(1.0f);
  if (clip.atEnd) clip.atEnd();
}
