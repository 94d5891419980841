#pragma once
// A lock file held while the game runs: the game then shows its due notifications itself, and
// the timer that fires meanwhile leaves them to it.

#include <filesystem>

class GameRunningLock {
 public:
  // Takes the lock when it is free; held() tells whether it was.
  explicit GameRunningLock(const std::filesystem::path& file);
  ~GameRunningLock();
  GameRunningLock(const GameRunningLock&) = delete;
  GameRunningLock& operator=(const GameRunningLock&) = delete;

  // The lock file of the game that keeps its data in `dataFolder`.
  static std::filesystem::path FileIn(const std::filesystem::path& dataFolder) { return dataFolder / "reminders.lock"; }

  bool held() const { return fd_ >= 0; }
  // Whether a running game holds the lock `file`.
  static bool IsHeld(const std::filesystem::path& file);

 private:
  int fd_ = -1;
};
