#pragma once
// Forwards named game events to the analytics back end: one JSON line per event (time, name,
// parameters) appended to analytics.jsonl in the data folder. At start it reads the remote
// settings from remote-settings.json in the data folder, when that file exists.

#include <fstream>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Component.h"

class AnalyticsManager : public Component {
 public:
  static AnalyticsManager* Instance;

  // Set once the back end has started and the remote settings were read.
  bool isReady = false;

  void LogEvent(const std::string& eventName);
  void LogEvent(const std::string& eventName, int number);
  void LogLevel(int level);
  void LogLevel(int level, const std::string& mode);
  void LogLevel_Random(int level);
  void LogLevel_Random(int level, const std::string& mode);
  void LogStar(int currentLevel, int starCount);
  void LogStar(int currentLevel, int starCount, const std::string& mode);
  void LogParam(const std::string& eventName, int number, const std::string& paramName, int paramValue);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Write(const std::string& eventName, const nlohmann::json& parameters);
  void ApplyRemoteSettings();

  std::ofstream file_;
};
