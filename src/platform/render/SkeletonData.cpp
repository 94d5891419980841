/*
 * Turns skeleton JSON text into a SkeletonData that is not changed afterwards, and answers lookups
 * on it. Load resolves a name to a file and keeps the result, LoadFile reads the text, and Parse
 * runs a SkeletonParser over it and turns what it throws into an error string. The parser reads
 * bones, slots, skins, events and animations in that order, because each section is checked
 * against names stored by earlier ones and names become indices on the way. The query methods then
 * work on those indices: a named skin is tried before the default skin at index 0, and Sample
 * interpolates the number and colour keys.
 */
#include "platform/render/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/scene/Engine.h"

using Json = nlohmann::json;

// Reads one skeleton file; every failure throws with the entry it is about.
class SkeletonParser {
 public:
  explicit SkeletonParser(SkeletonData& data) : data_(data) {}

  // The order of these calls matters. Slots look up bones, skins size their tables by the slot
  // count, setup attachments can only be checked once the skins are in, and animation keys refer
  // to bones, slots, skins and events. A new section has to go after whatever it looks up.
  void Read(const Json& root) {
    if (!root.is_object()) Fail("file", "expected a JSON object at the top");
    CheckFields(root, "file", {"bones", "slots", "skins", "events", "animations"});
    ReadBones(Require(root, "bones", "file"));
    if (root.contains("slots")) ReadSlots(root["slots"]);
    // Without a "skins" field an empty object is read instead, so ReadSkins still creates the
    // default skin that later code takes from skins_[0].
    ReadSkins(root.contains("skins") ? root["skins"] : Json::object());
    if (root.contains("events")) ReadEvents(root["events"]);
    CheckSetupAttachments();
    if (root.contains("animations")) ReadAnimations(root["animations"]);
  }

 private:
  // Marked noreturn so that callers can go straight on after a failed check, and so that CurveAt
  // may end in a Fail without returning a value.
  [[noreturn]] static void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
  }

  static std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

  // A "comment" field is allowed everywhere; any other unknown field is a typo.
  static void CheckFields(const Json& object, const std::string& where, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
      if (key == "comment") continue;
      if (std::find(known.begin(), known.end(), key) == known.end()) Fail(where, "unknown field " + Quoted(key));
    }
  }

  // The contains check has to come first: indexing a const Json object with a missing key is
  // undefined behaviour, not an exception. The result refers into the caller's document, so it is
  // valid only as long as that document.
  static const Json& Require(const Json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) Fail(where, std::string("missing field \"") + key + "\"");
    return object[key];
  }

  // A missing field silently gives the fallback, while a field of the wrong type fails. Callers
  // with a mandatory number therefore call Require on the key first.
  static float Number(const Json& object, const char* key, float fallback, const std::string& where) {
    if (!object.contains(key)) return fallback;
    const Json& value = object[key];
    if (!value.is_number()) Fail(where, std::string("field \"") + key + "\" must be a number");
    return value.get<float>();
  }

  static float NumberAt(const Json& array, size_t index, const std::string& where) {
    if (index >= array.size() || !array[index].is_number()) Fail(where, "entry " + std::to_string(index) + " must be a number");
    return array[index].get<float>();
  }

  static std::string Text(const Json& object, const char* key, const std::string& where) {
    const Json& value = Require(object, key, where);
    if (!value.is_string() || value.get<std::string>().empty()) Fail(where, std::string("field \"") + key + "\" must be a non-empty text");
    return value.get<std::string>();
  }

  // "#rrggbb" or "#rrggbbaa".
  static std::optional<SkeletonColor> HexColor(const std::string& text) {
    // Example: "#ff8000" has 7 characters, so i takes 1, 3 and 5, and i / 2 gives channels 0, 1
    // and 2. The pairs are 255, 128 and 0, which become 1.0, about 0.502 and 0.0. Alpha keeps its
    // preset 1 unless a fourth pair is there.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1; i < text.size(); i += 2) {
      int value = 0;
      for (size_t j = i; j < i + 2; ++j) {
        const char ch = text[j];
        // Accepts both letter cases, so 'c' and 'C' both give 12; -1 marks any other character and
        // rejects the whole text.
        const int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
      }
      channels[i / 2] = static_cast<float>(value) / 255.0f;
    }
    return SkeletonColor{channels[0], channels[1], channels[2], channels[3]};
  }

  static SkeletonColor ColorValue(const Json& value, const std::string& where) {
    // A value that is not a string is treated like a malformed one, so both end in the same
    // message.
    const auto color = value.is_string() ? HexColor(value.get<std::string>()) : std::nullopt;
    if (!color) Fail(where, "a colour must be written \"#rrggbb\" or \"#rrggbbaa\"");
    return *color;
  }

  static std::vector<std::string> Names(const Json& object) {
    std::vector<std::string> names;
    for (const auto& [key, value] : object.items()) names.push_back(key);
    return names;
  }

  // A bone is appended only after its parent has been looked up, so a parent always has a lower
  // index than its child. That rules out cycles and a bone being its own parent, and lets code
  // that walks the list forwards meet each parent before its children.
  void ReadBones(const Json& bones) {
    if (!bones.is_array() || bones.empty()) Fail("bones", "expected a non-empty array");
    for (size_t i = 0; i < bones.size(); ++i) {
      const Json& entry = bones[i];
      std::string where = "bones[" + std::to_string(i) + "]";
      if (!entry.is_object()) Fail(where, "expected an object");
      SkeletonBone bone;
      // The name is read before the other checks so that it can be added to the error location,
      // giving for instance bones[3] "arm" instead of a bare index.
      bone.name = Text(entry, "name", where);
      where += " " + Quoted(bone.name);
      CheckFields(entry, where, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
      if (data_.FindBone(bone.name) >= 0) Fail(where, "a second bone of that name");
      if (entry.contains("parent")) {
        const std::string parent = Text(entry, "parent", where);
        bone.parent = data_.FindBone(parent);
        if (bone.parent < 0) Fail(where, "parent " + Quoted(parent) + " is not a bone declared before it");
      }
      bone.position = {Number(entry, "x", 0, where), Number(entry, "y", 0, where)};
      bone.rotation = Number(entry, "rotation", 0, where);
      bone.scale = {Number(entry, "scaleX", 1, where), Number(entry, "scaleY", 1, where)};
      bone.length = Number(entry, "length", 0, where);
      data_.bones_.push_back(std::move(bone));
    }
  }

  void ReadSlots(const Json& slots) {
    if (!slots.is_array()) Fail("slots", "expected an array");
    for (size_t i = 0; i < slots.size(); ++i) {
      const Json& entry = slots[i];
      std::string where = "slots[" + std::to_string(i) + "]";
      if (!entry.is_object()) Fail(where, "expected an object");
      SkeletonSlot slot;
      slot.name = Text(entry, "name", where);
      where += " " + Quoted(slot.name);
      CheckFields(entry, where, {"name", "bone", "attachment", "color"});
      if (data_.FindSlot(slot.name) >= 0) Fail(where, "a second slot of that name");
      const std::string bone = Text(entry, "bone", where);
      slot.bone = data_.FindBone(bone);
      if (slot.bone < 0) Fail(where, "bone " + Quoted(bone) + " is not a bone");
      // Null means the same as leaving the field out: the name stays empty and the slot starts
      // with nothing shown. An empty string is refused by Text. Whether the name exists is checked
      // later in CheckSetupAttachments, since no skin has been read yet.
      if (entry.contains("attachment") && !entry["attachment"].is_null()) slot.attachment = Text(entry, "attachment", where);
      if (entry.contains("color")) slot.color = ColorValue(entry["color"], where);
      data_.slots_.push_back(std::move(slot));
    }
  }

  void ReadSkins(const Json& skins) {
    if (!skins.is_object()) Fail("skins", "expected an object of skins by name");
    // The default skin comes first and is read first: named skins are checked against it.
    std::vector<std::string> order{"default"};
    // Json objects iterate in sorted key order, so named skins get their indices by name and not
    // by their place in the file. Adding a skin can shift the index of others; code that must stay
    // stable should look skins up by name.
    for (const std::string& name : Names(skins))
      if (name != "default") order.push_back(name);
    for (const std::string& name : order) {
      SkeletonSkin skin;
      skin.name = name;
      // Each skin gets one map per slot, even when it says nothing about that slot. AnySkinHas and
      // FindAttachment rely on this when they index slots without checking the size.
      skin.slots.resize(data_.slots_.size());
      if (skins.contains(name)) ReadSkin(skins[name], skin);
      data_.skins_.push_back(std::move(skin));
    }
  }

  void ReadSkin(const Json& entry, SkeletonSkin& skin) {
    const std::string where = "skin " + Quoted(skin.name);
    // A skin is appended only after it has been read, so an empty list means that this is the
    // default skin. From then on skins_[0] is complete and can be used to check the named ones.
    const bool isDefault = data_.skins_.empty();
    if (!entry.is_object()) Fail(where, "expected an object");
    CheckFields(entry, where, {"colors", "attachments"});
    // Colours are read before attachments because the shapes of the default skin check their
    // palette names against the colours gathered here.
    if (entry.contains("colors")) {
      const Json& colors = entry["colors"];
      if (!colors.is_object()) Fail(where, "\"colors\" must be an object of colours by name");
      for (const auto& [colorName, value] : colors.items()) {
        // A named skin may only override colours that the default skin has. Any palette name thus
        // has a default value to fall back on when the current skin leaves it out.
        if (!isDefault && !data_.skins_[0].colors.contains(colorName))
          Fail(where, "colour " + Quoted(colorName) + " is not a colour of the default skin");
        skin.colors[colorName] = ColorValue(value, where + " colour " + Quoted(colorName));
      }
    }
    if (!entry.contains("attachments")) return;
    const Json& bySlot = entry["attachments"];
    if (!bySlot.is_object()) Fail(where, "\"attachments\" must be an object of slots");
    for (const auto& [slotName, attachments] : bySlot.items()) {
      const int slot = data_.FindSlot(slotName);
      const std::string slotWhere = where + " slot " + Quoted(slotName);
      if (slot < 0) Fail(slotWhere, "not a slot");
      if (!attachments.is_object()) Fail(slotWhere, "expected an object of attachments by name");
      for (const auto& [attachmentName, value] : attachments.items()) {
        const std::string attachmentWhere = slotWhere + " attachment " + Quoted(attachmentName);
        if (value.is_null()) {
          if (isDefault) Fail(attachmentWhere, "only a named skin can hide an attachment with null");
          // The null pointer is stored on purpose: an entry that is present but null stops
          // FindAttachment from falling back to the default skin, whereas a missing entry does
          // not.
          skin.slots[slot][attachmentName] = nullptr;
          continue;
        }
        skin.slots[slot][attachmentName] = ReadAttachment(value, attachmentName, skin, attachmentWhere);
      }
    }
  }

  // Accepts two forms: an object with "parts" holding several shapes, or a single shape written
  // directly. Both end up as a list, so users of an attachment need only one path. With "parts",
  // shape fields beside it are refused, so position and colour belong inside each part.
  std::shared_ptr<const SkeletonAttachment> ReadAttachment(const Json& entry, const std::string& name,
                                                           const SkeletonSkin& skin, const std::string& where) {
    if (!entry.is_object()) Fail(where, "expected an object");
    auto attachment = std::make_shared<SkeletonAttachment>();
    attachment->name = name;
    if (entry.contains("parts")) {
      CheckFields(entry, where, {"parts"});
      const Json& parts = entry["parts"];
      if (!parts.is_array() || parts.empty()) Fail(where, "\"parts\" must be a non-empty array of shapes");
      for (size_t i = 0; i < parts.size(); ++i)
        attachment->shapes.push_back(ReadShape(parts[i], skin, where + " part " + std::to_string(i)));
    } else {
      attachment->shapes.push_back(ReadShape(entry, skin, where));
    }
    return attachment;
  }

  SkeletonShape ReadShape(const Json& entry, const SkeletonSkin& skin, const std::string& where) {
    if (!entry.is_object()) Fail(where, "expected a shape object");
    SkeletonShape shape;
    const std::string kind = Text(entry, "shape", where);
    if (kind == "rect") {
      CheckFields(entry, where, {"shape", "x", "y", "rotation", "color", "w", "h"});
      shape.kind = ShapeKind::Rectangle;
      // The results are dropped; these calls only make a missing field fail by name. Number alone
      // would give 0 and lead to the less helpful message about sizes.
      Require(entry, "w", where);
      Require(entry, "h", where);
      shape.size = {Number(entry, "w", 0, where), Number(entry, "h", 0, where)};
    } else if (kind == "circle") {
      CheckFields(entry, where, {"shape", "x", "y", "rotation", "color", "r"});
      shape.kind = ShapeKind::Ellipse;
      Require(entry, "r", where);
      // A circle is stored as an ellipse with two equal radii, so no separate shape kind is needed
      // for it.
      shape.size = {Number(entry, "r", 0, where), Number(entry, "r", 0, where)};
    } else if (kind == "ellipse") {
      CheckFields(entry, where, {"shape", "x", "y", "rotation", "color", "rx", "ry"});
      shape.kind = ShapeKind::Ellipse;
      Require(entry, "rx", where);
      Require(entry, "ry", where);
      shape.size = {Number(entry, "rx", 0, where), Number(entry, "ry", 0, where)};
    } else if (kind == "polygon") {
      CheckFields(entry, where, {"shape", "x", "y", "rotation", "color", "points"});
      shape.kind = ShapeKind::Polygon;
      const Json& points = Require(entry, "points", where);
      // The list is flat, so 6 numbers are the smallest polygon of 3 points, and an odd count
      // would leave an x without its y. 8 numbers give 4 points, 7 are refused.
      if (!points.is_array() || points.size() < 6 || points.size() % 2 != 0)
        Fail(where, "\"points\" must list x, y of at least 3 points");
      for (size_t i = 0; i < points.size(); i += 2)
        shape.points.push_back({NumberAt(points, i, where + " points"), NumberAt(points, i + 1, where + " points")});
    } else {
      Fail(where, "unknown shape " + Quoted(kind) + " (rect, circle, ellipse or polygon)");
    }
    // Polygons are left out because they never set their size; their extent comes from the points.
    if (shape.kind != ShapeKind::Polygon && (shape.size.x <= 0 || shape.size.y <= 0)) Fail(where, "sizes must be above 0");
    shape.offset = {Number(entry, "x", 0, where), Number(entry, "y", 0, where)};
    shape.rotation = Number(entry, "rotation", 0, where);
    if (entry.contains("color")) {
      const Json& color = entry["color"];
      // A text that does not start with '#' is a palette name, kept as a name so that it can
      // resolve differently under each skin. Anything else must be a literal colour and is fixed
      // here.
      if (color.is_string() && !color.get<std::string>().starts_with("#")) {
        shape.palette = color.get<std::string>();
        // While the default skin is being read it is not in skins_ yet, so its own colours are
        // consulted through the parameter. Shapes of named skins are checked against the finished
        // default skin.
        const bool known = data_.skins_.empty() ? skin.colors.contains(shape.palette) : data_.skins_[0].colors.contains(shape.palette);
        if (!known) Fail(where, "colour " + Quoted(shape.palette) + " is not a colour of the default skin");
      } else {
        shape.color = ColorValue(color, where);
      }
    }
    return shape;
  }

  void ReadEvents(const Json& events) {
    if (!events.is_array()) Fail("events", "expected an array of event names");
    for (const Json& name : events) {
      if (!name.is_string() || name.get<std::string>().empty()) Fail("events", "event names must be non-empty texts");
      data_.events_.push_back(name.get<std::string>());
    }
  }

  // True if at least one skin has a real attachment of that name for the slot. Null entries do not
  // count, since they only hide something. One skin is enough, so an attachment may exist in a
  // named skin alone and show nothing under the others.
  bool AnySkinHas(int slot, const std::string& attachment) const {
    for (const SkeletonSkin& skin : data_.skins_) {
      const auto found = skin.slots[slot].find(attachment);
      if (found != skin.slots[slot].end() && found->second) return true;
    }
    return false;
  }

  void CheckSetupAttachments() const {
    for (size_t i = 0; i < data_.slots_.size(); ++i) {
      const SkeletonSlot& slot = data_.slots_[i];
      if (!slot.attachment.empty() && !AnySkinHas(static_cast<int>(i), slot.attachment))
        Fail("slots[" + std::to_string(i) + "] " + Quoted(slot.name),
             "attachment " + Quoted(slot.attachment) + " is in no skin for this slot");
    }
  }

  // `index` is the position just after the key's values, where the optional curve stands. For a
  // rotate key it is 2: [0.5, 90] has two entries and is linear, [0.5, 90, "ease"] eases, and a
  // fourth entry fails.
  static Curve CurveAt(const Json& key, size_t index, const std::string& where) {
    if (key.size() <= index) return Curve::Linear;
    if (key.size() > index + 1) Fail(where, "too many entries in a key");
    const std::string name = key[index].is_string() ? key[index].get<std::string>() : "";
    if (name == "linear") return Curve::Linear;
    if (name == "stepped") return Curve::Stepped;
    if (name == "ease") return Curve::Ease;
    Fail(where, "the last entry of a key must be a curve: \"linear\", \"stepped\" or \"ease\"");
  }

  // Keys are arrays that start with their time; times must not go back.
  static const Json& KeyList(const Json& keys, const std::string& where) {
    if (!keys.is_array() || keys.empty()) Fail(where, "expected a non-empty array of keys");
    float previous = 0.0f;
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string keyWhere = where + " key " + std::to_string(i);
      if (!keys[i].is_array() || keys[i].empty()) Fail(keyWhere, "a key is an array that starts with its time");
      const float time = NumberAt(keys[i], 0, keyWhere);
      if (time < 0 || time < previous) Fail(keyWhere, "key times must start at 0 or later and never go back");
      previous = time;
    }
    return keys;
  }

  // Reads `count` numbers after the time, which must not exceed the four values a SkeletonKey
  // holds; the unused ones stay 0. The loop condition runs KeyList before the first key is
  // touched, so a bad list fails before anything is read from it.
  static std::vector<SkeletonKey> NumberKeys(const Json& keys, int count, const std::string& where) {
    std::vector<SkeletonKey> read;
    for (size_t i = 0; i < KeyList(keys, where).size(); ++i) {
      const Json& key = keys[i];
      const std::string keyWhere = where + " key " + std::to_string(i);
      SkeletonKey parsed;
      parsed.time = key[0].get<float>();
      for (int v = 0; v < count; ++v) parsed.values[v] = NumberAt(key, static_cast<size_t>(v) + 1, keyWhere);
      parsed.curve = CurveAt(key, static_cast<size_t>(count) + 1, keyWhere);
      read.push_back(parsed);
    }
    return read;
  }

  // Stores the four channels as ordinary key values so that Sample can blend them like numbers.
  // Only hex colours work here; palette names are refused by ColorValue because keys are not
  // resolved through a skin.
  static std::vector<SkeletonKey> ColorKeys(const Json& keys, const std::string& where) {
    std::vector<SkeletonKey> read;
    for (size_t i = 0; i < KeyList(keys, where).size(); ++i) {
      const Json& key = keys[i];
      const std::string keyWhere = where + " key " + std::to_string(i);
      if (key.size() < 2) Fail(keyWhere, "a colour key is [time, \"#rrggbb\"]");
      const SkeletonColor color = ColorValue(key[1], keyWhere);
      SkeletonKey parsed;
      parsed.time = key[0].get<float>();
      parsed.values[0] = color.r;
      parsed.values[1] = color.g;
      parsed.values[2] = color.b;
      parsed.values[3] = color.a;
      parsed.curve = CurveAt(key, 2, keyWhere);
      read.push_back(parsed);
    }
    return read;
  }

  std::vector<AttachmentKey> AttachmentKeys(const Json& keys, int slot, const std::string& where) const {
    std::vector<AttachmentKey> read;
    for (size_t i = 0; i < KeyList(keys, where).size(); ++i) {
      const Json& key = keys[i];
      const std::string keyWhere = where + " key " + std::to_string(i);
      // The length must be exactly 2: attachments switch at their key time and take no curve.
      if (key.size() != 2 || !(key[1].is_string() || key[1].is_null())) Fail(keyWhere, "an attachment key is [time, \"name\"] or [time, null]");
      // Null becomes an empty name, which means that the slot shows nothing from this time on, and
      // so it skips the skin check below.
      AttachmentKey parsed{key[0].get<float>(), key[1].is_null() ? std::string() : key[1].get<std::string>()};
      if (!parsed.attachment.empty() && !AnySkinHas(slot, parsed.attachment))
        Fail(keyWhere, "attachment " + Quoted(parsed.attachment) + " is in no skin for slot " + Quoted(data_.slots_[slot].name));
      read.push_back(std::move(parsed));
    }
    return read;
  }

  void ReadAnimations(const Json& animations) {
    if (!animations.is_object()) Fail("animations", "expected an object of animations by name");
    for (const auto& [name, entry] : animations.items()) {
      const std::string where = "animation " + Quoted(name);
      if (!entry.is_object()) Fail(where, "expected an object");
      CheckFields(entry, where, {"duration", "timelines", "events"});
      SkeletonAnimationData animation;
      animation.name = name;
      // Collects the latest key time over the animation's timelines and event keys; ReadTimeline
      // and ReadEventKeys raise it by reference.
      float lastKey = 0.0f;
      if (entry.contains("timelines")) {
        const Json& timelines = entry["timelines"];
        if (!timelines.is_array()) Fail(where, "\"timelines\" must be an array");
        for (size_t i = 0; i < timelines.size(); ++i)
          ReadTimeline(timelines[i], animation, where + " timelines[" + std::to_string(i) + "]", lastKey);
      }
      if (entry.contains("events")) ReadEventKeys(entry["events"], animation, where, lastKey);
      // Without a "duration" the animation ends at its last key. With keys ending at 0.8 and 1.2
      // and an event at 1.5 it lasts 1.5; a stated 2 leaves a held tail, a stated 1 fails below.
      // An animation without keys or duration lasts 0.
      animation.duration = Number(entry, "duration", lastKey, where);
      if (animation.duration < lastKey) Fail(where, "duration is shorter than its last key");
      data_.animations_[name] = std::move(animation);
    }
  }

  // One entry keys either a bone or a slot. If it names both, the bone branch is taken and
  // CheckFields refuses "slot" as unknown. One entry can yield several timelines, one for each
  // property it holds.
  void ReadTimeline(const Json& entry, SkeletonAnimationData& animation, const std::string& where, float& lastKey) const {
    if (!entry.is_object()) Fail(where, "expected an object");
    const auto noteLast = [&lastKey](float time) { lastKey = std::max(lastKey, time); };
    if (entry.contains("bone")) {
      CheckFields(entry, where, {"bone", "rotate", "translate", "scale"});
      const std::string boneName = Text(entry, "bone", where);
      const int bone = data_.FindBone(boneName);
      if (bone < 0) Fail(where, "keys bone " + Quoted(boneName) + ", which is not a bone");
      const std::pair<const char*, BoneProperty> properties[] = {
          {"rotate", BoneProperty::Rotate}, {"translate", BoneProperty::Translate}, {"scale", BoneProperty::Scale}};
      for (const auto& [key, property] : properties) {
        if (!entry.contains(key)) continue;
        // The search covers timelines from earlier entries too, so a bone's rotate and scale may
        // be split over two entries, but no property of a bone is ever keyed twice in one
        // animation.
        for (const BoneTimeline& earlier : animation.bones)
          if (earlier.bone == bone && earlier.property == property) Fail(where, std::string("a second ") + key + " timeline for bone " + Quoted(boneName));
        // Rotation takes one number per key, translate and scale take x and y.
        BoneTimeline timeline{bone, property, NumberKeys(entry[key], property == BoneProperty::Rotate ? 1 : 2, where + " " + key)};
        // back() exists because KeyList refuses empty lists, and it is the latest key because
        // times never go back.
        noteLast(timeline.keys.back().time);
        animation.bones.push_back(std::move(timeline));
      }
    } else if (entry.contains("slot")) {
      CheckFields(entry, where, {"slot", "attachment", "color"});
      const std::string slotName = Text(entry, "slot", where);
      const int slot = data_.FindSlot(slotName);
      if (slot < 0) Fail(where, "keys slot " + Quoted(slotName) + ", which is not a slot");
      for (const AttachmentTimeline& earlier : animation.attachments)
        if (earlier.slot == slot && entry.contains("attachment")) Fail(where, "a second attachment timeline for slot " + Quoted(slotName));
      for (const ColorTimeline& earlier : animation.colors)
        if (earlier.slot == slot && entry.contains("color")) Fail(where, "a second color timeline for slot " + Quoted(slotName));
      if (entry.contains("attachment")) {
        AttachmentTimeline timeline{slot, AttachmentKeys(entry["attachment"], slot, where + " attachment")};
        noteLast(timeline.keys.back().time);
        animation.attachments.push_back(std::move(timeline));
      }
      if (entry.contains("color")) {
        ColorTimeline timeline{slot, ColorKeys(entry["color"], where + " color")};
        noteLast(timeline.keys.back().time);
        animation.colors.push_back(std::move(timeline));
      }
    } else {
      Fail(where, "a timeline names a \"bone\" or a \"slot\"");
    }
  }

  // Events must be declared in the skeleton's "events" list, so a misspelt name fails at load
  // instead of never matching. KeyList keeps the keys in time order, also when several share one
  // time.
  void ReadEventKeys(const Json& keys, SkeletonAnimationData& animation, const std::string& where, float& lastKey) const {
    const std::string eventsWhere = where + " events";
    for (size_t i = 0; i < KeyList(keys, eventsWhere).size(); ++i) {
      const Json& key = keys[i];
      const std::string keyWhere = eventsWhere + " key " + std::to_string(i);
      if (key.size() != 2 || !key[1].is_string()) Fail(keyWhere, "an event key is [time, \"name\"]");
      const std::string name = key[1].get<std::string>();
      if (std::find(data_.events_.begin(), data_.events_.end(), name) == data_.events_.end())
        Fail(keyWhere, "event " + Quoted(name) + " is not in the skeleton's \"events\"");
      animation.events.push_back({key[0].get<float>(), name});
      lastKey = std::max(lastKey, animation.events.back().time);
    }
  }

  // Filled in place through friendship with SkeletonData. It must outlive the parser, and after a
  // failure it is left half filled, so Parse drops it.
  SkeletonData& data_;
};

SkeletonData::Loaded SkeletonData::Parse(std::string_view text, const std::filesystem::path& source) {
  auto data = std::make_shared<SkeletonData>();
  // The name is the file name without folder and last extension: "skeletons/hero.json" gives
  // "hero".
  data->name_ = source.stem().string();
  try {
    const Json root = Json::parse(text);
    SkeletonParser(*data).Read(root);
  } catch (const Json::parse_error& e) {
    return {nullptr, source.string() + ": not valid JSON: " + e.what()};
  } catch (const std::exception& e) {
    return {nullptr, source.string() + ": " + e.what()};
  }
  return {std::move(data), {}};
}

SkeletonData::Loaded SkeletonData::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {nullptr, file.string() + ": cannot open the skeleton file"};
  std::ostringstream text;
  // An empty file leaves the text empty, which Parse then reports as invalid JSON.
  text << in.rdbuf();
  return Parse(text.str(), file);
}

SkeletonData::Loaded SkeletonData::Load(const std::string& name) {
  // Shared by all calls and never emptied here, so a loaded skeleton stays in memory and later
  // edits to its file are not picked up.
  static std::map<std::string, std::shared_ptr<const SkeletonData>> loaded;
  // Path separators and a leading dot are refused because the name is joined into a path: "hero"
  // is accepted, "../hero" and "npc/hero" are not.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.starts_with("."))
    return {nullptr, "skeleton " + ("\"" + name + "\"") + " is not a plain skeleton name"};
  const std::filesystem::path assets = Engine::Exists() ? Engine::Current().resources().assetsFolder() : Application::AssetsFolder();
  const std::filesystem::path file = assets / "skeletons" / (name + ".json");
  // The key is the normalised path rather than the name, so the same name under another assets
  // folder is a separate entry.
  const std::string key = file.lexically_normal().string();
  if (auto cached = loaded.find(key); cached != loaded.end()) return {cached->second, {}};
  Loaded result = LoadFile(file);
  // Only successes are kept; after a failure the next call reads the file again, so a corrected
  // file loads without a restart.
  if (result) loaded[key] = result.data;
  return result;
}

// Scans in order and returns the index that slots, child bones and timelines store. The parser
// also calls it while the list is still growing, and there it sees only the bones appended so far.
int SkeletonData::FindBone(std::string_view bone) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == bone) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view slot) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == slot) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSkin(std::string_view skin) const {
  for (size_t i = 0; i < skins_.size(); ++i)
    if (skins_[i].name == skin) return static_cast<int>(i);
  return -1;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view animation) const {
  // The map's transparent comparison allows the lookup without building a std::string. The
  // returned pointer points into the map, so it is valid only while the skeleton is alive.
  const auto found = animations_.find(animation);
  return found == animations_.end() ? nullptr : &found->second;
}

float SkeletonData::Duration(std::string_view animation) const {
  // An existing animation can also last 0, so a caller that must tell the two cases apart should
  // use FindAnimation.
  if (const SkeletonAnimationData* found = FindAnimation(animation)) return found->duration;
  Log::Warning("skeleton \"{}\": no animation \"{}\"", name_, animation);
  return 0.0f;
}

const SkeletonAttachment* SkeletonData::FindAttachment(int skin, int slot, std::string_view attachment) const {
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || attachment.empty()) return nullptr;
  // Index 0 and indices out of range, including the -1 from FindSkin, go straight to the default
  // skin, so an unknown skin still shows the character.
  if (skin > 0 && skin < static_cast<int>(skins_.size())) {
    const auto& named = skins_[skin].slots[slot];
    // A null entry returns null here, without trying the default skin; this is how a named skin
    // hides an attachment.
    if (const auto found = named.find(attachment); found != named.end()) return found->second.get();
  }
  const auto& fallback = skins_[0].slots[slot];
  const auto found = fallback.find(attachment);
  return found == fallback.end() ? nullptr : found->second.get();
}

// Resolved at query time rather than at load, so one shape can take a different colour under each
// skin without being copied.
SkeletonColor SkeletonData::ShapeColor(int skin, const SkeletonShape& shape) const {
  if (shape.palette.empty()) return shape.color;
  if (skin > 0 && skin < static_cast<int>(skins_.size())) {
    const auto& colors = skins_[skin].colors;
    if (const auto found = colors.find(shape.palette); found != colors.end()) return found->second;
  }
  const auto found = skins_[0].colors.find(shape.palette);
  return found == skins_[0].colors.end() ? shape.color : found->second;
}

// Writes `count` values to `out`, which must have room for them; `count` may be at most 4. With no
// keys `out` is left untouched, so the caller should fill in its own default first.
void SkeletonData::Sample(const std::vector<SkeletonKey>& keys, float time, int count, float* out) {
  if (keys.empty()) return;
  // Finds the first key later than `time`, so a time exactly on a key belongs to the stretch that
  // begins there. With two keys at the same time, the second is the one used.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const SkeletonKey& key) { return t < key.time; });
  if (next == keys.begin() || next == keys.end()) {
    const SkeletonKey& held = next == keys.begin() ? keys.front() : keys.back();
    std::copy_n(held.values, count, out);
    return;
  }
  const SkeletonKey& from = *(next - 1);
  const SkeletonKey& to = *next;
  // Never divides by zero: from.time is at most `time` and to.time is greater than it, even when
  // keys share a time. It also keeps u from 0 up to 1.
  float u = (time - from.time) / (to.time - from.time);
  // The curve comes from the key being left, so the last key's curve has no effect. Between 10 at
  // time 1 and 20 at time 3, time 1.5 gives u = 0.25: linear yields 12.5, stepped 10, and ease
  // turns u into 0.15625 and yields 11.5625.
  if (from.curve == Curve::Stepped) u = 0.0f;
  if (from.curve == Curve::Ease) u = u * u * (3.0f - 2.0f * u);
  // Plain number blending, also for angles: rotate keys from 350 to 10 turn back through 180
  // rather than taking the short way, which needs 370 as the second key.
  for (int i = 0; i < count; ++i) out[i] = from.values[i] + (to.values[i] - from.values[i]) * u;
}
