#pragma once
// Time texts of data files: durations "d.hh:mm:ss" (days and seconds optional, as
// "1.00:00:00" or "02:30") and dates "yyyy-MM-dd HH:mm:ss" (a T instead of the blank, seconds
// optional).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"

namespace TimeText {

// None unless the whole text is a duration with hours below 24 and minutes and seconds below 60.
std::optional<std::chrono::seconds> ParseSpan(std::string_view text);
// None unless the whole text is a valid date and time.
std::optional<DateTime> ParseDateTime(std::string_view text);

// "2024-03-05 14:07:09".
std::string FormatDateTime(DateTime date);
// "1.02:03:04", or "02:03:04" below a day.
std::string FormatSpan(std::chrono::seconds span);
// Seconds since midnight.
std::chrono::seconds TimeOfDay(DateTime date);

}  // namespace TimeText
