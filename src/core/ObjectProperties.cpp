/*
 * Reads one object's properties by name and type, falling back to a default or nullptr and
 * reporting a problem where a value does not fit. The readers look values up through Find, which
 * remembers the names asked for; ReportUnknown lists the rest, so it must be called after all
 * reading is done. The list readers walk numbered entries with ForEachEntry and check each one
 * with the same helpers as single values.
 */
#include "core/ObjectProperties.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

const LevelPropertyValue* ObjectProperties::Find(const std::string& name) {
  // Noted before the lookup and whatever the value's type, so a property of the wrong type is
  // reported once and not again as unknown.
  asked_.insert(name);
  const auto found = object_.properties.find(name);
  return found == object_.properties.end() ? nullptr : &found->second;
}

void ObjectProperties::Problem(const std::string& message) {
  problems_.push_back({file_.file, object_.name, object_.id, message});
}

void ObjectProperties::WrongType(const std::string& name, const char* expected) {
  Problem("property \"" + name + "\" should be " + expected + "; its default is used");
}

bool ObjectProperties::Bool(const std::string& name, bool defaultValue) {
  const LevelPropertyValue* value = Find(name);
  // An absent property gives the default silently; only a present value of the wrong type is
  // reported. The other plain value readers follow the same rule.
  if (!value) return defaultValue;
  if (const bool* flag = std::get_if<bool>(value)) return *flag;
  WrongType(name, "a bool");
  return defaultValue;
}

int ObjectProperties::Int(const std::string& name, int defaultValue) {
  const LevelPropertyValue* value = Find(name);
  if (!value) return defaultValue;
  const long long* number = std::get_if<long long>(value);
  // Values are stored as long long, so the range is checked before narrowing: 3000000000 is
  // reported instead of being cut to some other int.
  if (number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max())
    return static_cast<int>(*number);
  WrongType(name, "an int");
  return defaultValue;
}

float ObjectProperties::Float(const std::string& name, float defaultValue) {
  const LevelPropertyValue* value = Find(name);
  if (!value) return defaultValue;
  const double* real = std::get_if<double>(value);
  // Whole numbers are accepted too, so a 3 in the file reads as 3.0.
  const long long* whole = std::get_if<long long>(value);
  if (!real && !whole) {
    WrongType(name, "a float");
    return defaultValue;
  }
  const double number = real ? *real : static_cast<double>(*whole);
  // Converting a double beyond the float range is undefined, so 1e39 is refused here. NaN fails
  // the comparison as well and gets the default.
  if (std::abs(number) <= std::numeric_limits<float>::max()) return static_cast<float>(number);
  WrongType(name, "a float within the float range");
  return defaultValue;
}

std::string ObjectProperties::String(const std::string& name, const std::string& defaultValue) {
  const LevelPropertyValue* value = Find(name);
  if (!value) return defaultValue;
  if (const std::string* text = std::get_if<std::string>(value)) return *text;
  WrongType(name, "a string");
  return defaultValue;
}

Color ObjectProperties::ColorValue(const std::string& name, Color defaultValue) {
  const LevelPropertyValue* value = Find(name);
  if (!value) return defaultValue;
  const std::string* text = std::get_if<std::string>(value);
  uint32_t bits = 0;
  // The parse must reach the end of the text: "#12G456" has the right length but stops at the G
  // and is refused. Eight hex digits at most always fit in 32 bits.
  const bool wellFormed = text && (text->size() == 7 || text->size() == 9) && (*text)[0] == '#' &&
                          std::from_chars(text->data() + 1, text->data() + text->size(), bits, 16).ptr ==
                              text->data() + text->size();
  if (!wellFormed) {
    WrongType(name, "a colour \"#RRGGBB\" or \"#AARRGGBB\"");
    return defaultValue;
  }
  // With nine characters the top byte is the alpha: "#80FF0000" gives 128 / 255, about 0.5, and
  // leaves FF0000 as the colour. Seven characters mean fully opaque.
  const float alpha = text->size() == 9 ? static_cast<float>(bits >> 24) / 255.0f : 1.0f;
  return Color::Hex(bits & 0xFFFFFF, alpha);
}

const LevelFileObject* ObjectProperties::Target(const std::string& name, const LevelPropertyValue& value) {
  const LevelObjectRef* ref = std::get_if<LevelObjectRef>(&value);
  if (!ref) {
    WrongType(name, "an object reference");
    return nullptr;
  }
  const LevelFileObject* target = file_.FindObject(ref->id);
  // A reference of the right type can still name an id the file lacks; that gets its own message,
  // and the caller receives nullptr.
  if (!target) Problem("property \"" + name + "\" refers to object id " + std::to_string(ref->id) + ", which does not exist");
  return target;
}

bool ObjectProperties::OfClass(const std::string& name, const LevelFileObject& target,
                               std::initializer_list<std::string_view> classes) {
  // An empty list accepts an object of any class.
  if (classes.size() == 0) return true;
  for (std::string_view className : classes)
    if (target.className == className) return true;
  Problem(fmt::format("property \"{}\" refers to \"{}\" (id {}) of class \"{}\", not {}", name, target.name, target.id,
                      target.className, fmt::join(classes, " or ")));
  return false;
}

const LevelFileObject* ObjectProperties::Object(const std::string& name, bool required,
                                                std::initializer_list<std::string_view> classes) {
  const LevelPropertyValue* value = Find(name);
  if (!value) {
    // The flag matters only for an absent property; a bad reference or a wrong class is reported
    // either way.
    if (required) Problem("the required object property \"" + name + "\" is missing");
    return nullptr;
  }
  const LevelFileObject* target = Target(name, *value);
  return target && OfClass(name, *target, classes) ? target : nullptr;
}

void ObjectProperties::ForEachEntry(const std::string& name, const std::function<void(const std::string& key)>& visit) {
  // Sorted by number, so entry [2] comes before [10], which the order of the names as text would
  // reverse.
  std::map<int, std::string> entries;  // index -> property name
  for (const auto& [key, value] : object_.properties) {
    // The shortest entry adds three characters to the name, as in "a[0]". Checking the size first
    // also keeps the index into the key within bounds.
    if (key.size() < name.size() + 3 || !key.starts_with(name) || key[name.size()] != '[' || key.back() != ']') continue;
    const char* first = key.data() + name.size() + 1;
    const char* last = key.data() + key.size() - 1;
    int index = 0;
    const auto [end, error] = std::from_chars(first, last, index);
    if (error != std::errc() || end != last || index < 0) continue;  // not an entry: reported as unknown
    // Two spellings of one index, such as [1] and [01], collide: the first met is kept and the
    // other is not visited.
    entries.emplace(index, key);
  }
  int expected = 0;
  for (const auto& [index, key] : entries) {
    // A gap is reported once and reading goes on: with [0] and [3], entry 1 is named as missing
    // before [3], and 4 is expected next.
    if (index != expected) Problem(fmt::format("list \"{}\" has no entry {} before {}", name, expected, key));
    expected = index + 1;
    visit(key);
  }
}

std::vector<const LevelFileObject*> ObjectProperties::Objects(const std::string& name,
                                                              std::initializer_list<std::string_view> classes) {
  std::vector<const LevelFileObject*> targets;
  ForEachEntry(name, [&](const std::string& key) {
    // The key comes from the properties themselves, so Find cannot return nullptr; calling it
    // marks the entry as asked for.
    const LevelFileObject* target = Target(key, *Find(key));
    // Bad entries are left out, so later ones move up: three entries with a bad middle one give
    // two targets.
    if (target && OfClass(key, *target, classes)) targets.push_back(target);
  });
  return targets;
}

std::vector<Color> ObjectProperties::Colors(const std::string& name) {
  std::vector<Color> colors;
  ForEachEntry(name, [&](const std::string& key) {
    const size_t problems = problems_.size();
    const Color color = ColorValue(key, {});
    // ColorValue returns the default for a bad entry, which looks like any other colour; only a
    // longer problem list shows the failure.
    if (problems_.size() == problems) colors.push_back(color);
  });
  return colors;
}

void ObjectProperties::ReportUnknown() {
  for (const auto& [name, value] : object_.properties)
    if (!asked_.contains(name)) Problem("unknown property \"" + name + "\"");
}
