#pragma once
// The local clock behind an interface: the wall date for stored date texts, and a monotonic
// seconds counter that drives the frame loop. Tests and headless runs use ManualClock.

#include "platform/DateTime.h"

class Clock {
 public:
  virtual ~Clock() = default;
  // The device's local date and time.
  virtual DateTime Now() const = 0;
  // Monotonic seconds since an arbitrary start.
  virtual double Seconds() const = 0;
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  DateTime Now() const override;
  double Seconds() const override;

 private:
  double startTicks_;
};

// A clock that moves only when told: Advance moves the date and the seconds counter together.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime start = DateTime::FromCivil(2024, 1, 1, 12, 0, 0)) : start_(start) {}
  DateTime Now() const override { return start_.AddSeconds(WholeSeconds()); }
  double Seconds() const override { return elapsed_; }

  void Advance(double seconds) { elapsed_ += seconds; }
  // Sets the wall date; the seconds counter keeps running from where it is.
  void SetNow(DateTime now) { start_ = now.AddSeconds(-WholeSeconds()); }

 private:
  int64_t WholeSeconds() const { return static_cast<int64_t>(elapsed_); }

  DateTime start_;
  double elapsed_ = 0.0;
};
