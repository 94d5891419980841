#pragma once
// Plays the animations of a SkeletonData on one scene object and keeps the pose the renderer
// draws. One track: SetAnimation replaces whatever plays. Time advances by game time in Update,
// so the game's LateUpdate sees this frame's pose and may change slot attachments on top of it.
//
// Slot attachments: SetAnimation starts from the setup attachments and applies the animation's
// keys at time 0. Later, an attachment key is applied when the playing time crosses it. An
// attachment set through a SlotHandle therefore holds until the playing animation crosses a key
// for that slot, for as long as the animation plays (across loops) when it has no key for that
// slot, and until the next SetAnimation, which goes back to the setup attachments.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/SkeletonData.h"
#include "platform/scene/Component.h"

class SkeletonAnimation;

// A slot of one SkeletonAnimation, found by name. Stays valid until the owner's next Initialize.
class SlotHandle {
 public:
  SlotHandle() = default;
  explicit operator bool() const { return owner_ != nullptr; }

  const std::string& name() const;
  // The attachment name the slot holds now; empty when it shows nothing.
  const std::string& attachmentName() const;
  // That attachment in the current skin, or nullptr.
  const SkeletonAttachment* attachment() const;
  // Shows the named attachment; an empty name empties the slot. A name that neither the current
  // skin nor the default skin has for this slot empties the slot, with a warning, and is false.
  bool SetAttachment(std::string_view attachmentName);
  void ClearAttachment() { SetAttachment({}); }

 private:
  friend class SkeletonAnimation;
  SlotHandle(SkeletonAnimation* owner, int index) : owner_(owner), index_(index) {}

  SkeletonAnimation* owner_ = nullptr;
  int index_ = 0;
};

// One shape to draw: its transform maps shape space into the object's space.
struct ShapePose {
  const SkeletonShape* shape = nullptr;
  SkeletonMatrix transform;
  SkeletonColor color;  // the shape's colour under the current skin, times the slot tint
};

struct SlotPose {
  const SkeletonSlot* slot = nullptr;
  const SkeletonAttachment* attachment = nullptr;  // nullptr: nothing to draw
  SkeletonMatrix transform;  // the slot's bone in the object's space
  SkeletonColor tint;
  std::vector<ShapePose> shapes;
};

class SkeletonAnimation : public Component {
 public:
  using EventListener = std::function<void(const std::string& eventName)>;

  SkeletonAnimation() = default;
  explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data) { Initialize(std::move(data)); }

  // Setup pose, the default skin, no animation. Earlier slot handles become invalid.
  void Initialize(std::shared_ptr<const SkeletonData> data);
  bool IsValid() const { return data_ != nullptr; }
  const SkeletonData* data() const { return data_.get(); }

  // Starts the animation from its beginning. Only track 0 exists. An unknown name is a warning
  // naming the skeleton and the animation, and whatever played goes on.
  bool SetAnimation(int track, std::string_view animation, bool loop);
  // The animation playing, empty before the first one.
  const std::string& CurrentAnimation() const;
  bool IsLooping() const { return loop_; }
  // Seconds into the current animation (within one loop).
  double TrackTime() const { return time_; }
  // A one-shot animation has reached its end and holds its last pose.
  bool IsComplete() const { return current_ && !loop_ && time_ >= current_->duration; }
  // Length of an animation of this skeleton; 0 and a warning for an unknown name.
  float Duration(std::string_view animation) const;

  // Moves the current animation on by `seconds`: crossed attachment keys apply and crossed events
  // are told to the listeners (once per crossing, also across a loop's wrap).
  void Advance(double seconds);
  void Update() override;

  // Listeners are called in the order they were added; the id removes one again.
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

  // Attachments then resolve through the named skin, else the default skin. An unknown skin is a
  // warning and keeps the current one.
  bool SetSkin(std::string_view skin);
  const std::string& SkinName() const;

  // An invalid handle, with a warning, for an unknown slot.
  SlotHandle FindSlot(std::string_view slot);

  // Extra degrees added to a bone's animated rotation, for code that aims a bone (0 removes it).
  bool SetBoneRotationOffset(std::string_view bone, float degrees);

  // Every slot in draw order (back first), in the object's space.
  const std::vector<SlotPose>& Pose() const;
  // A bone's transform in the object's space; nullopt for an unknown bone.
  std::optional<SkeletonMatrix> BoneWorld(std::string_view bone) const;

 private:
  friend class SlotHandle;

  struct SlotState {
    std::string attachment;
    std::string warnedAttachment;  // the last unknown name warned about, so a per-frame call warns once
  };

  // Applies attachment keys and gathers events with times in (from, to], or [from, to].
  void Cross(double from, double to, bool includeFrom, std::vector<std::string>& events);
  void RefreshPose() const;

  std::shared_ptr<const SkeletonData> data_;
  const SkeletonAnimationData* current_ = nullptr;
  bool loop_ = false;
  double time_ = 0.0;
  bool atStart_ = false;  // the next Advance also fires events at time 0
  int generation_ = 0;   // counts SetAnimation calls, so events stop once a listener switches
  int skin_ = 0;
  std::vector<SlotState> slots_;
  std::vector<float> rotationOffsets_;
  std::vector<std::pair<int, EventListener>> listeners_;
  int nextListenerId_ = 1;

  mutable bool poseDirty_ = true;
  mutable std::vector<SkeletonMatrix> boneWorld_;
  mutable std::vector<SlotPose> pose_;
};
