/*
 * Takes the date from the system's local time and the seconds from a steady clock, counted from
 * construction.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SystemClock::SystemClock() : startTicks_(SteadySeconds()) {}

DateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0; a leap second of 60 becomes 59.
  return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             std::min(local.tm_sec, 59));
}

double SystemClock::Seconds() const { return SteadySeconds() - startTicks_; }
