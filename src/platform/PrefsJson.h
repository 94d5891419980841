#pragma once
// Preferences read from a JSON object of keys and values, as `prefs dump` prints them: whole
// numbers of 32 bits and texts. The pictures of a saved game's screens start from one.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/PreferenceStore.h"

// A store in memory holding the file's values; null with `error` when the file cannot be read
// or holds anything else.
std::unique_ptr<PreferenceStore> ReadPrefsJson(const std::filesystem::path& file, std::string& error);
