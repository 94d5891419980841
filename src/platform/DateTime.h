#pragma once
// A local calendar date and time to the second, from year 1 on.

#include <chrono>
#include <compare>
#include <cstdint>

class DateTime {
 public:
  // The earliest representable date: 1 January of year 1, 00:00:00.
  static DateTime MinValue() { return FromCivil(1, 1, 1, 0, 0, 0); }
  // No range check: callers validate fields first (IsValidCivil).
  static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second);
  static bool IsValidCivil(int year, int month, int day, int hour, int minute, int second);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;

  DateTime AddSeconds(int64_t seconds) const { return DateTime(time_ + std::chrono::seconds(seconds)); }
  // Seconds from this date to `later` (negative when `later` is earlier).
  int64_t SecondsUntil(DateTime later) const { return (later.time_ - time_).count(); }

  // Spelled out: a defaulted <=> is deleted where the library's time points have none (libc++ 13).
  std::strong_ordering operator<=>(const DateTime& other) const {
    return time_.time_since_epoch().count() <=> other.time_.time_since_epoch().count();
  }
  bool operator==(const DateTime& other) const { return time_ == other.time_; }

 private:
  using LocalSeconds = std::chrono::local_time<std::chrono::seconds>;
  explicit DateTime(LocalSeconds time) : time_(time) {}
  std::chrono::year_month_day CivilDay() const;
  std::chrono::hh_mm_ss<std::chrono::seconds> TimeOfDay() const;

  LocalSeconds time_;
};
