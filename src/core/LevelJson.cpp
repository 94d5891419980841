/*
 * Turns a file on disk into a parsed JSON tree and gives typed access to its fields, with failures
 * surfacing as FormatError. ReadFile checks type, size and nesting before a tree is handed out.
 * The getters then look a key up through Fields::Find, check its JSON type and only then convert
 * it. Fields and the references from List and Object point into the parsed tree, so the tree must
 * outlive them.
 */
#include "core/LevelJson.h"

#include <fstream>
#include <limits>

#include "platform/BoundedRead.h"

namespace level_json {

namespace {

const json* FindIn(const json& owner, std::string_view key) {
  const auto found = owner.find(key);
  return found == owner.end() ? nullptr : &*found;
}

[[noreturn]] void WrongType(std::string_view key, const char* expected, const json& value) {
  throw FormatError("\"" + std::string(key) + "\" should be " + expected + ", not " + Kind(value));
}

}  // namespace

// The error_code overload keeps a failed lookup from throwing a filesystem exception: its status
// does not count as existing and ends as "cannot be read".
json ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (std::filesystem::is_directory(status)) throw FormatError("is a folder, not a file");
  if (!std::filesystem::exists(status)) throw FormatError("cannot be read");
  if (!std::filesystem::is_regular_file(status)) throw FormatError("is not a regular file");
  if (std::filesystem::file_size(file, error) > kMaxFileBytes) throw FormatError("is larger than 16 MB");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FormatError("cannot be read");
  // Bounded again while reading: the file may grow after its size was asked.
  std::string text;
  if (!ReadAtMost(in, kMaxFileBytes, text)) throw FormatError("is larger than 16 MB");
  if (in.bad()) throw FormatError("cannot be read");

  // Refused while parsing, before a deep tree exists: copying one recurses once per level.
  const auto limitNesting = [](int depth, json::parse_event_t, json&) {
    // FormatError is not a json::exception, so it passes the catch below unchanged and keeps its
    // own message.
    if (depth > kMaxNesting) throw FormatError("nests lists and objects more than " + std::to_string(kMaxNesting) + " deep");
    return true;
  };
  try {
    return json::parse(text, limitNesting);
  } catch (const json::exception& e) {
    throw FormatError(std::string("is not valid JSON: ") + e.what());
  }
}

json ReadObjectFile(const std::filesystem::path& file) {
  json root = ReadFile(file);
  if (!root.is_object()) throw FormatError("is not a JSON object");
  return root;
}

Fields::Fields(const json& own, const json* inherited) : own_(own), inherited_(inherited) {
  if (!own.is_object()) throw FormatError("expected an object, found " + Kind(own));
}

// Presence decides, not value: an own field holding null still hides the inherited one, and the
// typed getters then reject it instead of using the fallback.
const json* Fields::Find(std::string_view key) const {
  if (const json* value = FindIn(own_, key)) return value;
  return inherited_ ? FindIn(*inherited_, key) : nullptr;
}

// Integers and fractions both pass, so 3 and 3.0 give the same result.
double Number(const Fields& owner, std::string_view key, double fallback) {
  const json* value = owner.Find(key);
  if (!value) return fallback;
  if (!value->is_number()) WrongType(key, "a number", *value);
  return value->get<double>();
}

// The value is fetched as a long long first, so 3000000000 is refused by the range test instead of
// being cut down by the cast.
int Integer(const Fields& owner, std::string_view key, int fallback) {
  const json* value = owner.Find(key);
  if (!value) return fallback;
  const std::optional<long long> whole = WholeNumber(*value);
  if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max())
    WrongType(key, "a whole number of the int range", *value);
  return static_cast<int>(*whole);
}

bool Flag(const Fields& owner, std::string_view key, bool fallback) {
  const json* value = owner.Find(key);
  if (!value) return fallback;
  if (!value->is_boolean()) WrongType(key, "true or false", *value);
  return value->get<bool>();
}

std::string Text(const Fields& owner, std::string_view key, const std::string& fallback) {
  const json* value = owner.Find(key);
  if (!value) return fallback;
  if (!value->is_string()) WrongType(key, "a text", *value);
  return value->get<std::string>();
}

const json& List(const Fields& owner, std::string_view key) {
  // Static because a reference is returned: a local empty list would be gone by the time the
  // caller reads it.
  static const json empty = json::array();
  const json* value = owner.Find(key);
  if (!value) return empty;
  if (!value->is_array()) WrongType(key, "a list", *value);
  return *value;
}

// Unlike the other getters it has no fallback, so an absent key is an error too.
const json& Object(const Fields& owner, std::string_view key) {
  const json* value = owner.Find(key);
  if (!value || !value->is_object()) throw FormatError("\"" + std::string(key) + "\" should be an object");
  return *value;
}

// The unsigned test must come first, because is_number_integer is also true for unsigned values.
// 9223372036854775808, one above the long long maximum, would otherwise wrap to a negative number;
// here it gives nullopt. A number written as 3.0 is stored as a float and gives nullopt as well.
std::optional<long long> WholeNumber(const json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return std::nullopt;
    return static_cast<long long>(number);
  }
  if (value.is_number_integer()) return value.get<long long>();
  return std::nullopt;
}

std::string Kind(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "a list";
    case json::value_t::string: return "a text";
    case json::value_t::boolean: return "true or false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    default: return "binary data";
  }
}

}  // namespace level_json
