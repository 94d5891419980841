/*
 * Writes game events as JSON lines and copies remote settings into the preferences. Awake opens
 * the event file, then Start reads the settings and sets isReady. The public log methods differ
 * only in event name and parameters, and all of them end in Write, which depends on the open file
 * and not on isReady.
 */
#include "services/AnalyticsManager.h"

#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/scene/Engine.h"
#include "services/InterstitialPacing.h"

AnalyticsManager* AnalyticsManager::Instance = nullptr;

namespace {
// Pads every field with zeros, so 9:05:02 becomes T09:05:02; no time zone is written.
std::string IsoTime(DateTime date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", date.Year(), date.Month(), date.Day(), date.Hour(),
                date.Minute(), date.Second());
  return text;
}
}  // namespace

void AnalyticsManager::Awake() {
  if (!Instance) Instance = this;
  const auto& folder = Engine::Current().dataFolder();
  // Without a data folder the file stays closed, and Write then drops each event silently.
  if (folder.empty()) return;
  const auto path = folder / "analytics.jsonl";
  file_.open(path, std::ios::app);
  if (!file_) Log::Error("analytics: cannot open {}; events are not recorded", path.string());
}

void AnalyticsManager::Start() {
  ApplyRemoteSettings();
  isReady = true;
}

void AnalyticsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AnalyticsManager::ApplyRemoteSettings() {
  const auto& folder = Engine::Current().dataFolder();
  if (folder.empty()) return;
  const auto path = folder / "remote-settings.json";
  std::ifstream in(path);
  if (!in) return;
  // The false argument turns off exceptions: malformed text comes back as a discarded value, which
  // is tested next.
  const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    Log::Error("remote settings: {} is not a JSON object; ignored", path.string());
    return;
  }
  // Whole numbers, given as text or as numbers; each lands in the preference key of its name.
  for (const char* key : {"level_show_rate", InterstitialRules::kFirstLevelKey, InterstitialRules::kGapKey,
                          InterstitialRules::kReplayGapKey}) {
    const auto found = settings.find(key);
    // A missing key leaves the preference as it was, including a value stored by an earlier run.
    if (found == settings.end()) continue;
    // dump() would put quotes around a string, so strings are taken as they are; "90" and 90 both
    // give the text 90.
    const std::string text = found->is_string() ? found->get<std::string>() : found->dump();
    if (text.empty()) continue;
    Log::Info("{}: {}", key, text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that doesn't fit, so 90.5 would pass as 90 without
    // the check on the end. Numbers too large for an int set the error.
    if (error != std::errc() || end != text.data() + text.size()) {
      Log::Error("remote settings: {} \"{}\" is not an integer; ignored", key, text);
      continue;
    }
    Prefs::SetInt(key, value);
  }
}

void AnalyticsManager::Write(const std::string& eventName, const nlohmann::json& parameters) {
  if (!file_.is_open()) return;
  // The ordered type keeps time, name and params in this order; the plain json type would sort the
  // keys.
  nlohmann::ordered_json line;
  line["time"] = IsoTime(Engine::Current().clock().Now());
  line["name"] = eventName;
  line["params"] = parameters;
  // The -1 indent keeps the event on one line, and the replace handler substitutes invalid UTF-8
  // where the default would throw.
  file_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  // Flushed per event, so lines already logged are not left in the stream's buffer if the game
  // ends abruptly.
  file_.flush();
}

void AnalyticsManager::LogEvent(const std::string& eventName) { Write(eventName, nlohmann::json::object()); }

void AnalyticsManager::LogEvent(const std::string& eventName, int number) { Write(eventName, {{"level", number}}); }

void AnalyticsManager::LogLevel(int level) { Write("LEVEL_START", {{"level", level}}); }

void AnalyticsManager::LogLevel(int level, const std::string& mode) {
  Write("LEVEL_START", {{"level", level}, {"mode", mode}});
}

void AnalyticsManager::LogLevel_Random(int level) { Write("LEVEL_START_RANDOM", {{"level", level}}); }

void AnalyticsManager::LogLevel_Random(int level, const std::string& mode) {
  Write("LEVEL_START_RANDOM", {{"level", level}, {"mode", mode}});
}

void AnalyticsManager::LogStar(int currentLevel, int starCount) {
  Write("LEVEL_PASS", {{"level", currentLevel}, {"stars", starCount}});
}

void AnalyticsManager::LogStar(int currentLevel, int starCount, const std::string& mode) {
  Write("LEVEL_PASS", {{"level", currentLevel}, {"stars", starCount}, {"mode", mode}});
}

void AnalyticsManager::LogParam(const std::string& eventName, int number, const std::string& paramName,
                                int paramValue) {
  Write(eventName, {{"value", number}, {paramName, paramValue}});
}
