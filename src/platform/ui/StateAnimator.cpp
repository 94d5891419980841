#include "platform/ui/StateAnimator.h"

#include "platform/scene/Time.h"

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

void StateAnimator::Update() {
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
    if (clip.sample) clip.sample(static_cast<float>(time_ / clip.duration));
    return;
  }
  playing_ = false;
  if (clip.sample) clip.sample(1.0f);
  if (clip.atEnd) clip.atEnd();
}
