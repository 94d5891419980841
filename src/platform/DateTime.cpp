/*
 * Builds a local date and time from calendar fields and reads the fields back. The value is one
 * count of seconds, so each getter derives its field again through CivilDay or TimeOfDay.
 */
#include "platform/DateTime.h"

using namespace std::chrono;

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  // The time of day is added as plain durations, so hour 24 would come out as 00:00 of the next
  // day.
  const local_days date{std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
  return DateTime(date + hours(hour) + minutes(minute) + seconds(second));
}

bool DateTime::IsValidCivil(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const year_month_day date{std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
  // ok() knows the month lengths: 29 February passes in 2024 but not in 2023.
  return date.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// Floors rather than truncates, as times before 1970 count negative: -1 second belongs to 31
// December 1969, 23:59:59.
year_month_day DateTime::CivilDay() const { return year_month_day{floor<days>(time_)}; }

hh_mm_ss<seconds> DateTime::TimeOfDay() const { return hh_mm_ss<seconds>{time_ - floor<days>(time_)}; }

int DateTime::Year() const { return static_cast<int>(CivilDay().year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDay().month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDay().day())); }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay().hours().count()); }
int DateTime::Minute() const { return static_cast<int>(TimeOfDay().minutes().count()); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay().seconds().count()); }
