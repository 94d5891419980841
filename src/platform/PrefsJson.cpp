/*
 * Turns a JSON object into an in-memory preference store, all or nothing: the size-limited read,
 * the parse and the check of each value run in turn, and the first failure fills the error and
 * returns null.
 */
#include "platform/PrefsJson.h"

#include <cstdint>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/BoundedRead.h"

namespace {
constexpr size_t kMaxFileBytes = 1 << 20;

bool IsInt32(const nlohmann::json& value) {
  // The parser stores numbers without a minus sign as unsigned, so 2147483648 is refused here,
  // while -5 goes on to the signed check; 1.0 is a float and fails both.
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  if (!value.is_number_integer()) return false;
  const int64_t number = value.get<int64_t>();
  return number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
}
}  // namespace

std::unique_ptr<PreferenceStore> ReadPrefsJson(const std::filesystem::path& file, std::string& error) {
  const std::string name = "the preferences file " + file.string();
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) {
    error = name + " is not a regular file";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (!in || !ReadAtMost(in, kMaxFileBytes, text) || in.bad()) {
    error = "cannot read " + name + " (at most 1 MB)";
    return nullptr;
  }
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends in the error below.
  const nlohmann::json all = nlohmann::json::parse(text, nullptr, false);
  if (!all.is_object()) {
    error = name + " is not one JSON object";
    return nullptr;
  }
  auto store = PreferenceStore::InMemory();
  for (const auto& [key, value] : all.items()) {
    if (IsInt32(value)) {
      store->SetInt(key, value.get<int32_t>());
    } else if (value.is_string()) {
      store->SetString(key, value.get<std::string>());
    } else {
      error = name + ": \"" + key + "\" is " + value.dump() + ", neither a whole number of 32 bits nor a text";
      return nullptr;
    }
  }
  return store;
}
