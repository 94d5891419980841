/*
 * Plays one animation at a time over a shared SkeletonData and works out the resulting pose on
 * demand. Advance moves the time, applies the attachment keys it crosses and then tells listeners
 * about crossed events; setters change their own piece of state and mark the pose dirty.
 * RefreshPose rebuilds bones and slots only when Pose or BoneWorld asks for them. Bone and colour
 * timelines are sampled from the current time alone, whereas slot attachments are kept state that
 * keys and SlotHandles both write. Initialize has to supply a skeleton before anything can play.
 */
#include "platform/render/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/scene/Time.h"

namespace {
// Gives the functions that return a name by reference something lasting to refer to when there is
// no name.
const std::string kNone;
// A huge frame on a short loop still ends; the events of the skipped loops are not told.
constexpr int kMaxWrapsPerAdvance = 100;
}  // namespace

// The handle holds only a pointer to its owner and a slot index, so these methods need a handle
// that tests true and an owner that is still alive at the same address.
const std::string& SlotHandle::name() const { return owner_->data_->slots()[index_].name; }

const std::string& SlotHandle::attachmentName() const { return owner_->slots_[index_].attachment; }

const SkeletonAttachment* SlotHandle::attachment() const {
  return owner_->data_->FindAttachment(owner_->skin_, index_, attachmentName());
}

bool SlotHandle::SetAttachment(std::string_view attachmentName) {
  auto& state = owner_->slots_[index_];
  // The name is stored before it is checked, because attachment() looks up the stored one. An
  // unknown name stays stored and resolves to nothing, so it can appear later if SetSkin picks a
  // skin that has it.
  state.attachment = attachmentName;
  owner_->poseDirty_ = true;
  if (attachmentName.empty() || attachment()) return true;
  // Only the last unknown name is remembered, so alternating between two unknown names warns each
  // time.
  if (state.warnedAttachment != attachmentName) {
    state.warnedAttachment = attachmentName;
    Log::Warning("skeleton \"{}\": slot \"{}\" has no attachment \"{}\" in skin \"{}\"", owner_->data_->name(), name(),
                 attachmentName, owner_->SkinName());
  }
  return false;
}

void SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  // This points into the previous skeleton data, which may just have been freed. Listeners and
  // their ids are kept across Initialize.
  current_ = nullptr;
  loop_ = false;
  time_ = 0.0;
  atStart_ = false;
  // Raised here as well as in SetAnimation, so an Advance that is still telling events stops if a
  // listener calls Initialize.
  ++generation_;
  skin_ = 0;
  slots_.clear();
  rotationOffsets_.clear();
  poseDirty_ = true;
  if (!data_) return;
  for (const SkeletonSlot& slot : data_->slots()) slots_.push_back({slot.attachment, {}});
  rotationOffsets_.assign(data_->bones().size(), 0.0f);
}

// All checks come before the first change, so a refused call leaves the playing animation
// untouched. Starting the animation that already plays restarts it and resets the slots.
bool SkeletonAnimation::SetAnimation(int track, std::string_view animation, bool loop) {
  if (!data_) {
    Log::Warning("skeleton animation without a skeleton cannot play \"{}\"", animation);
    return false;
  }
  if (track != 0) {
    Log::Warning("skeleton \"{}\": only track 0 plays, not track {} (\"{}\")", data_->name(), track, animation);
    return false;
  }
  const SkeletonAnimationData* found = data_->FindAnimation(animation);
  if (!found) {
    Log::Warning("skeleton \"{}\": no animation \"{}\"", data_->name(), animation);
    return false;
  }
  current_ = found;
  loop_ = loop;
  time_ = 0.0;
  atStart_ = true;
  ++generation_;
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].attachment = data_->slots()[i].attachment;
  for (const AttachmentTimeline& timeline : current_->attachments) {
    const AttachmentKey* atStart = nullptr;
    // The last key in the list at or before time 0 wins, and a slot without such a key keeps its
    // setup attachment.
    for (const AttachmentKey& key : timeline.keys)
      if (key.time <= 0.0f) atStart = &key;
    if (atStart) slots_[timeline.slot].attachment = atStart->attachment;
  }
  poseDirty_ = true;
  return true;
}

const std::string& SkeletonAnimation::CurrentAnimation() const { return current_ ? current_->name : kNone; }

float SkeletonAnimation::Duration(std::string_view animation) const {
  if (!data_) {
    Log::Warning("skeleton animation without a skeleton has no animation \"{}\"", animation);
    return 0.0f;
  }
  return data_->Duration(animation);
}

void SkeletonAnimation::Cross(double from, double to, bool includeFrom, std::vector<std::string>& events) {
  // The start is normally excluded so that steps which meet at a key apply it once: with a key at
  // 0.5, a step from 0.4 to 0.5 takes it and the step from 0.5 to 0.6 does not.
  const auto crossed = [&](float time, bool withFrom) { return time <= to && (withFrom ? time >= from : time > from); };
  // Keys at time 0 were applied by SetAnimation; they apply again only at a loop's wrap.
  const bool attachmentsWithFrom = includeFrom && !(atStart_ && from == 0.0);
  for (const AttachmentTimeline& timeline : current_->attachments) {
    // Only the last crossed key of a timeline matters, as it would replace the earlier ones
    // anyway, while every crossed event is kept.
    const AttachmentKey* last = nullptr;
    for (const AttachmentKey& key : timeline.keys)
      if (crossed(key.time, attachmentsWithFrom)) last = &key;
    if (last) slots_[timeline.slot].attachment = last->attachment;
  }
  for (const EventKey& event : current_->events)
    if (crossed(event.time, includeFrom)) events.push_back(event.name);
}

void SkeletonAnimation::Advance(double seconds) {
  if (!current_) return;
  const double duration = current_->duration;
  double from = time_;
  // Negative time counts as zero. Even a step of zero tells the events at time 0 if it is the
  // first after SetAnimation.
  double to = time_ + std::max(seconds, 0.0);
  bool includeFrom = atStart_;
  std::vector<std::string> events;
  if (loop_ && duration > 0.0) {
    // Each pass plays to the end of the loop and carries the rest over. With a duration of 1.0, a
    // step of 0.3 from 0.9 crosses up to 1.0, then goes on from 0 to 0.2 with the keys at 0
    // included.
    for (int wraps = 0; to >= duration; ++wraps) {
      if (wraps == kMaxWrapsPerAdvance) {
        to = std::fmod(to, duration);
        break;
      }
      Cross(from, duration, includeFrom, events);
      // Cleared before the next pass so that Cross applies the attachment keys at time 0 again
      // after the wrap.
      atStart_ = false;
      to -= duration;
      from = 0.0;
      includeFrom = true;
    }
  } else {
    // A one-shot stops at its end; later steps cover an empty interval there, so its events are
    // not repeated. A looping animation of zero length also comes here, since wrapping it would
    // never end.
    to = std::min(to, duration);
  }
  Cross(from, to, includeFrom, events);
  atStart_ = false;
  // Time and state are settled before any listener runs, so a listener that calls SetAnimation is
  // not overwritten afterwards.
  time_ = to;
  poseDirty_ = true;

  // A listener may start another animation; the rest of this animation's events are then dropped.
  const int generation = generation_;
  // The copy lets listeners add or remove listeners during the calls; such changes take effect
  // from the next Advance.
  const auto listeners = listeners_;
  for (const std::string& event : events) {
    for (const auto& [id, listener] : listeners) {
      listener(event);
      if (generation_ != generation) return;
    }
  }
}

void SkeletonAnimation::Update() { Advance(Time::deltaTime()); }

int SkeletonAnimation::AddEventListener(EventListener listener) {
  listeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void SkeletonAnimation::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// Slots keep their attachment names, and only what those names resolve to changes.
bool SkeletonAnimation::SetSkin(std::string_view skin) {
  const int found = data_ ? data_->FindSkin(skin) : -1;
  if (found < 0) {
    Log::Warning("skeleton \"{}\": no skin \"{}\"", data_ ? data_->name() : std::string(), skin);
    return false;
  }
  skin_ = found;
  poseDirty_ = true;
  return true;
}

const std::string& SkeletonAnimation::SkinName() const { return data_ ? data_->skins()[skin_].name : kNone; }

SlotHandle SkeletonAnimation::FindSlot(std::string_view slot) {
  const int found = data_ ? data_->FindSlot(slot) : -1;
  if (found < 0) {
    Log::Warning("skeleton \"{}\": no slot \"{}\"", data_ ? data_->name() : std::string(), slot);
    return {};
  }
  return SlotHandle(this, found);
}

// The offset replaces the previous one instead of adding to it, and it lasts across SetAnimation
// until Initialize clears it.
bool SkeletonAnimation::SetBoneRotationOffset(std::string_view bone, float degrees) {
  const int found = data_ ? data_->FindBone(bone) : -1;
  if (found < 0) {
    Log::Warning("skeleton \"{}\": no bone \"{}\"", data_ ? data_->name() : std::string(), bone);
    return false;
  }
  rotationOffsets_[found] = degrees;
  poseDirty_ = true;
  return true;
}

// Const because it only fills mutable caches from the current state; whatever changes that state
// has to set poseDirty_ or the old pose is kept.
void SkeletonAnimation::RefreshPose() const {
  if (!poseDirty_) return;
  poseDirty_ = false;
  if (!data_) {
    boneWorld_.clear();
    pose_.clear();
    return;
  }
  const auto& bones = data_->bones();
  struct Local {
    Vector2 position;
    float rotation;
    Vector2 scale;
  };
  std::vector<Local> locals(bones.size());
  // Each bone starts from its setup values, and timelines work relative to them: rotation and
  // translation add, scale multiplies. A setup rotation of 30 with an offset of 10 and a key value
  // of 5 gives 45 degrees.
  for (size_t i = 0; i < bones.size(); ++i) locals[i] = {bones[i].position, bones[i].rotation + rotationOffsets_[i], bones[i].scale};

  const float time = static_cast<float>(time_);
  std::vector<SkeletonColor> tints;
  for (const SkeletonSlot& slot : data_->slots()) tints.push_back(slot.color);
  if (current_) {
    for (const BoneTimeline& timeline : current_->bones) {
      float values[2] = {0, 0};
      SkeletonData::Sample(timeline.keys, time, timeline.property == BoneProperty::Rotate ? 1 : 2, values);
      Local& local = locals[timeline.bone];
      switch (timeline.property) {
        case BoneProperty::Rotate: local.rotation += values[0]; break;
        case BoneProperty::Translate: local.position += Vector2{values[0], values[1]}; break;
        case BoneProperty::Scale: local.scale = {local.scale.x * values[0], local.scale.y * values[1]}; break;
      }
    }
    for (const ColorTimeline& timeline : current_->colors) {
      float values[4];
      SkeletonData::Sample(timeline.keys, time, 4, values);
      // Unlike bone values, a sampled colour replaces the slot's setup colour.
      tints[timeline.slot] = {values[0], values[1], values[2], values[3]};
    }
  }

  boneWorld_.resize(bones.size());
  // A single pass suffices only if parents come before their children in the list, because the
  // parent's matrix has to be ready when it is read.
  for (size_t i = 0; i < bones.size(); ++i) {
    const SkeletonMatrix local = SkeletonMatrix::FromTrs(locals[i].position, locals[i].rotation, locals[i].scale);
    boneWorld_[i] = bones[i].parent >= 0 ? boneWorld_[bones[i].parent] * local : local;
  }

  const auto& slots = data_->slots();
  pose_.resize(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    SlotPose& pose = pose_[i];
    pose.slot = &slots[i];
    pose.attachment = data_->FindAttachment(skin_, static_cast<int>(i), slots_[i].attachment);
    pose.transform = boneWorld_[slots[i].bone];
    pose.tint = tints[i];
    // Entries are reused between refreshes, so the old shapes have to go even when the slot now
    // shows nothing.
    pose.shapes.clear();
    if (!pose.attachment) continue;
    for (const SkeletonShape& shape : pose.attachment->shapes)
      pose.shapes.push_back({&shape, pose.transform * SkeletonMatrix::FromTrs(shape.offset, shape.rotation, {1.0f, 1.0f}),
                             data_->ShapeColor(skin_, shape) * pose.tint});
  }
}

// The reference is to the cache itself: a later refresh rewrites its contents, and its pointers
// lead into the SkeletonData.
const std::vector<SlotPose>& SkeletonAnimation::Pose() const {
  RefreshPose();
  return pose_;
}

std::optional<SkeletonMatrix> SkeletonAnimation::BoneWorld(std::string_view bone) const {
  const int found = data_ ? data_->FindBone(bone) : -1;
  // An unknown bone, or no skeleton at all, gives nullopt without a warning.
  if (found < 0) return std::nullopt;
  RefreshPose();
  return boneWorld_[found];
}
