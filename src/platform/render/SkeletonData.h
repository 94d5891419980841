#pragma once
// Skeleton of a character: bones, slots, skins of simple shapes and animations, read from our own
// JSON format in assets/skeletons/NAME.json (the format is described in that folder's README).
// The data is immutable once loaded and shared by every SkeletonAnimation that shows it.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Matrix2D.h"
#include "platform/Vector2.h"

// Older names of the shared colour and transform types.
using SkeletonColor = Color;
using SkeletonMatrix = Matrix2D;

struct SkeletonBone {
  std::string name;
  int parent = -1;  // index of a bone declared earlier, -1 for a root
  Vector2 position;  // relative to the parent bone, world units
  float rotation = 0.0f;  // degrees, counter-clockwise
  Vector2 scale{1.0f, 1.0f};
  float length = 0.0f;  // for tools and debug drawing only
};

struct SkeletonSlot {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown at setup; empty: nothing
  SkeletonColor color;     // tint of whatever the slot shows
};

enum class ShapeKind { Rectangle, Ellipse, Polygon };

// One filled shape, in the space of its attachment.
struct SkeletonShape {
  ShapeKind kind = ShapeKind::Rectangle;
  Vector2 size;  // rectangle: width and height; ellipse: the two radii
  std::vector<Vector2> points;  // polygon outline, in order
  Vector2 offset;  // centre of a rectangle or ellipse, origin of a polygon
  float rotation = 0.0f;  // degrees
  SkeletonColor color;  // used when `palette` is empty
  std::string palette;  // name of a skin colour, resolved through the current skin
};

// What a slot shows: one or more shapes placed relative to the slot's bone.
struct SkeletonAttachment {
  std::string name;
  std::vector<SkeletonShape> shapes;  // drawn in this order
};

struct SkeletonSkin {
  std::string name;
  // Per slot index: attachment name to attachment. In a named skin a null attachment hides the
  // default skin's attachment of that name.
  std::vector<std::map<std::string, std::shared_ptr<const SkeletonAttachment>, std::less<>>> slots;
  std::map<std::string, SkeletonColor, std::less<>> colors;
};

enum class Curve { Linear, Stepped, Ease };

// One key of a number timeline; `curve` shapes the way from this key to the next.
struct SkeletonKey {
  float time = 0.0f;
  float values[4] = {0, 0, 0, 0};
  Curve curve = Curve::Linear;
};

enum class BoneProperty { Rotate, Translate, Scale };

// Rotate keys add degrees to the bone's setup rotation, translate keys add to its setup position
// and scale keys multiply its setup scale.
struct BoneTimeline {
  int bone = 0;
  BoneProperty property = BoneProperty::Rotate;
  std::vector<SkeletonKey> keys;
};

// Colour keys replace the slot's setup tint (values r, g, b, a).
struct ColorTimeline {
  int slot = 0;
  std::vector<SkeletonKey> keys;
};

struct AttachmentKey {
  float time = 0.0f;
  std::string attachment;  // empty: the slot shows nothing
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

struct EventKey {
  float time = 0.0f;
  std::string name;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0.0f;
  std::vector<BoneTimeline> bones;
  std::vector<ColorTimeline> colors;
  std::vector<AttachmentTimeline> attachments;
  std::vector<EventKey> events;  // by time
};

class SkeletonData {
 public:
  struct Loaded {
    std::shared_ptr<const SkeletonData> data;
    std::string error;  // set when data is null; starts with the file
    explicit operator bool() const { return data != nullptr; }
  };

  // The skeleton NAME from the skeletons folder of the running engine's assets (the shipped
  // assets when no engine runs). Loaded skeletons are kept, so a second load reads no file.
  static Loaded Load(const std::string& name);
  static Loaded LoadFile(const std::filesystem::path& file);
  // `source` names the text in errors; the skeleton is named after its stem.
  static Loaded Parse(std::string_view text, const std::filesystem::path& source);

  const std::string& name() const { return name_; }
  const std::vector<SkeletonBone>& bones() const { return bones_; }
  const std::vector<SkeletonSlot>& slots() const { return slots_; }  // in draw order, back first
  const std::vector<SkeletonSkin>& skins() const { return skins_; }  // skins()[0] is "default"
  const std::vector<std::string>& events() const { return events_; }
  const std::map<std::string, SkeletonAnimationData, std::less<>>& animations() const { return animations_; }

  int FindBone(std::string_view bone) const;  // -1 when missing
  int FindSlot(std::string_view slot) const;
  int FindSkin(std::string_view skin) const;
  const SkeletonAnimationData* FindAnimation(std::string_view animation) const;
  // Length of an animation in seconds; 0 and a warning naming the skeleton for an unknown name.
  float Duration(std::string_view animation) const;

  // The attachment of that name for a slot: from the skin, else from the default skin.
  const SkeletonAttachment* FindAttachment(int skin, int slot, std::string_view attachment) const;
  // A shape's colour under a skin: its literal colour or the skin's (else default's) palette entry.
  SkeletonColor ShapeColor(int skin, const SkeletonShape& shape) const;

  // Value of a number timeline at `time`: held before the first and after the last key.
  static void Sample(const std::vector<SkeletonKey>& keys, float time, int count, float* out);

 private:
  friend class SkeletonParser;

  std::string name_;
  std::vector<SkeletonBone> bones_;
  std::vector<SkeletonSlot> slots_;
  std::vector<SkeletonSkin> skins_;
  std::vector<std::string> events_;
  std::map<std::string, SkeletonAnimationData, std::less<>> animations_;
};
