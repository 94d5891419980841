/*
 * Tests whether a time of day, in seconds since midnight, lies in a window that may cross
 * midnight, either to the second or by whole hours.
 */
#include "notifications/QuietHours.h"

#include "platform/TimeText.h"

namespace {
long long HourOf(std::chrono::seconds timeOfDay) { return std::chrono::floor<std::chrono::hours>(timeOfDay).count(); }
}  // namespace

QuietHours QuietHours::Parse(std::string_view start, std::string_view end) {
  const auto timeOfDay = [](std::string_view text) {
    const auto span = TimeText::ParseSpan(text);
    // A span of a day or more falls back to 00:00 just like unreadable text.
    return span && *span < std::chrono::days(1) ? *span : std::chrono::seconds(0);
  };
  return QuietHours(timeOfDay(start), timeOfDay(end));
}

bool QuietHours::Blocks(std::chrono::seconds t) const {
  // For 22:00 to 07:00, 23:30 passes the first test and 06:00 the second, while 12:00 fails both.
  if (start_ > end_) return t >= start_ || t <= end_;
  return start_ < end_ && start_ <= t && t <= end_;
}

bool QuietHours::BlocksHour(std::chrono::seconds t) const {
  const long long startHour = HourOf(start_), endHour = HourOf(end_), hour = HourOf(t);
  // A window within one day is told by its full bounds (start < end), not by their hours.
  if (startHour > endHour) return hour >= startHour || hour <= endHour;
  // For 13:10 to 13:50 both hours are 13, so 13:05 is blocked too.
  return start_ < end_ && startHour <= hour && hour <= endHour;
}
