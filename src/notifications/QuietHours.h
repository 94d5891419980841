#pragma once
// The player's quiet hours: the window of the day in which reminders are not sent. A window
// whose start is later than its end runs across midnight; start == end blocks nothing.

#include <chrono>
#include <string_view>

class QuietHours {
 public:
  QuietHours(std::chrono::seconds start, std::chrono::seconds end) : start_(start), end_(end) {}
  // From "hh:mm" or "hh:mm:ss" texts; a text that does not parse gives 00:00.
  static QuietHours Parse(std::string_view start, std::string_view end);

  std::chrono::seconds start() const { return start_; }
  std::chrono::seconds end() const { return end_; }

  // A reminder at a fixed fire time: whether its time of day is inside, both bounds included.
  bool Blocks(std::chrono::seconds timeOfDay) const;
  // A reminder that fires after a delay or repeats: the same test on whole hours only, so the
  // whole hour of each bound is blocked.
  bool BlocksHour(std::chrono::seconds timeOfDay) const;

 private:
  std::chrono::seconds start_;
  std::chrono::seconds end_;
};
