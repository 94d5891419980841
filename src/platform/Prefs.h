#pragma once
// The running engine's preference store, for game code (see PreferenceStore).

#include <cstdint>
#include <string>

#include "platform/PreferenceStore.h"

class Prefs {
 public:
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int32_t value);
  static void SetString(const std::string& key, const std::string& value);
  // Keeps the writes made while the returned object lives together: all saved or none.
  [[nodiscard]] static PreferenceTransaction Transaction();
};
