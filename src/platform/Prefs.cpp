/*
 * Passes each call to the store of whichever engine is current at that moment, and keeps no state
 * of its own.
 */
#include "platform/Prefs.h"

#include "platform/scene/Engine.h"

int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) {
  return Engine::Current().prefs().GetInt(key, defaultValue);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Engine::Current().prefs().GetString(key, defaultValue);
}
bool Prefs::HasKey(const std::string& key) { return Engine::Current().prefs().HasKey(key); }
void Prefs::SetInt(const std::string& key, int32_t value) { Engine::Current().prefs().SetInt(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) {
  Engine::Current().prefs().SetString(key, value);
}
// Built directly in the caller's object, since the type cannot be copied; a discarded result would
// commit at once.
PreferenceTransaction Prefs::Transaction() { return PreferenceTransaction(Engine::Current().prefs()); }
