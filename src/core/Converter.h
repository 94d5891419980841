#pragma once
// Conversions between dates, durations and the texts that are stored or shown.

#include <string>
#include <string_view>

#include "platform/DateTime.h"

class Converter {
 public:
  // "ddMMyyyy HHmmss", for example "05032024 140709" for 5 March 2024, 14:07:09.
  static std::string DateToString(DateTime date);
  // Parses the DateToString layout; blanks are allowed before, after and between the fields.
  // Anything else reads as the earliest date (DateTime::MinValue).
  static DateTime StringToDate(std::string_view text);
  // Hours:minutes:seconds, each at least two digits, for example 3725.9 s -> "01:02:05".
  static std::string SecondToTimeString(double sec);
  // The level number padded to three digits: 7 -> "007".
  static std::string ToLevelStringLog(int level);
  // A catalogue item in analytics event names: its id + 1, at least two digits (0 -> "01").
  static std::string ToItemNumberLog(int id);
};
