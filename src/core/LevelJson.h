#pragma once
// The JSON of level and template files, read defensively: files are refused above a size and a
// nesting limit, and fields are read by type, so that a wrong type is a clear error naming the
// field instead of an exception from the JSON library.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace level_json {

using nlohmann::json;

inline constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
// Lists and objects inside each other; a level needs about eight, group layers two more each.
inline constexpr int kMaxNesting = 64;

// A file or field that is not what the format says; the message names it.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parses the regular file `file`: throws FormatError (without the file's name) when it is not
// one, is too large, cannot be read, is not JSON or nests too deeply.
json ReadFile(const std::filesystem::path& file);
// ReadFile for a file that holds one object: FormatError "is not a JSON object" otherwise.
json ReadObjectFile(const std::filesystem::path& file);

// The fields of a JSON object, optionally over those of a second one: an object placed from a
// template has its own fields and the template's. Neither is copied.
class Fields {
 public:
  // Throws FormatError when `own` is not an object.
  Fields(const json& own, const json* inherited = nullptr);
  const json* Find(std::string_view key) const;

 private:
  const json& own_;
  const json* inherited_;
};

// The field `key`: `fallback` when absent, FormatError when of another type.
double Number(const Fields& owner, std::string_view key, double fallback);
int Integer(const Fields& owner, std::string_view key, int fallback);
bool Flag(const Fields& owner, std::string_view key, bool fallback);
std::string Text(const Fields& owner, std::string_view key, const std::string& fallback);
// A list field: an empty list when absent.
const json& List(const Fields& owner, std::string_view key);
// An object field, or FormatError.
const json& Object(const Fields& owner, std::string_view key);

// `value` as a long long when it is a whole number in that range.
std::optional<long long> WholeNumber(const json& value);

// The JSON type of `value` in words ("a number", "a list", ...).
std::string Kind(const json& value);

}  // namespace level_json
