#pragma once
// Plays one level headless from its start with a joystick script and reports what happened:
// the outcome, stars, shots, enemies left, and every kill, explosion, button press, door move,
// rope cut, teleport passage, pickup, failed shot, win and loss with its time. Popups in front
// of the end display close by themselves.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameLinks.h"
#include "core/InputScript.h"
#include "core/PlayScene.h"

class Engine;

struct SimulationReport {
  std::string level;
  std::string outcome = "none";  // "win", "lose" or "none"
  int stars = 0;
  int shotsUsed = 0;
  int shotsLeft = 0;
  int enemiesLeft = 0;
  double seconds = 0.0;
  nlohmann::ordered_json events = nlohmann::ordered_json::array();

  nlohmann::ordered_json ToJson() const;
};

class LevelSimulator : public PlayEventsLink, public ScreensLink {
 public:
  // `engine` runs on a ManualClock that the simulator advances, one 1/60 s frame at a time.
  explicit LevelSimulator(Engine& engine);
  ~LevelSimulator() override;

  // `level` is "normal:N", "rescue:N" or the path of a level file. False with `error` when the
  // level cannot be set up.
  bool Run(const std::string& level, const std::vector<InputCommand>& script, double maxSeconds,
           SimulationReport& report, std::string& error);

  const PlayScene& playScene() const { return scene_; }

  // PlayEventsLink
  void OnKilled(const std::string& name, ObjectTag killerTag) override;
  void OnExplosion(Vector2 point, ObjectTag by) override;
  void OnShotFailed() override;
  void OnButtonPressed(const std::string& name, ObjectTag by) override;
  void OnDoorMoved(const std::string& name, bool opening) override;
  void OnRopeCut(const std::string& rope, int segment) override;
  void OnWin() override;
  void OnLose() override;
  void OnTeleport(const std::string& body, const std::string& from, const std::string& to) override;
  void OnPickup(const std::string& name, const std::string& kind) override;

  // ScreensLink: the end display ends the run; popups in front of it close at once.
  void HideHud() override {}
  void UpdateLevelText() override {}
  void OpenWinPanel() override { ended_ = true; }
  void OpenLosePanel() override { ended_ = true; }
  void OpenGiftPanel() override { ended_ = true; }
  void OpenRatePopup(std::function<void()> callback) override;
  void OpenRatePopup() override;
  void OpenKeyPanel(std::function<void()> callback) override;
  void ShowMessage(const std::string& title, const std::string& text, std::function<void(bool)> callback) override;
  void UpdateCoin() override {}
  void ShowButtonDrill() override {}
  void HideButtonDrill() override {}

 private:
  // The level's mode and number, after making a level file loadable under that number.
  bool Resolve(const std::string& level, int& mode, int& number, std::string& error);
  void Frame();
  double Elapsed() const;
  // The level no longer takes input: it was won or lost.
  bool IsOver() const;
  // A press of the joystick now would fire a rocket.
  bool PressWouldLaunch() const;
  void Note(const nlohmann::ordered_json& event);

  Engine& engine_;
  PlayScene scene_;
  double startTime_ = 0.0;
  bool ended_ = false;
  nlohmann::ordered_json* events_ = nullptr;
};

// The sim command: `level` played with `script` for at most `maxSeconds` in an engine of its own
// (a tool engine seeded with `seed`, preferences in memory). False with `error` when the level
// cannot be set up.
bool SimulateLevel(uint64_t seed, bool watchAds, const std::string& level, const std::vector<InputCommand>& script,
                   double maxSeconds, SimulationReport& report, std::string& error);
