/*
 * Parses a reminder's time texts afresh on each call, replacing text that does not parse with a
 * fixed fallback instead of reporting it.
 */
#include "notifications/INotification.h"

#include "platform/TimeText.h"

DateTime INotification::FireTime() const {
  return TimeText::ParseDateTime(fireTime_Str).value_or(DateTime::MinValue());
}

std::chrono::seconds INotification::Custom_Timestamp() const {
  return TimeText::ParseSpan(custom_Timestamp_Str).value_or(std::chrono::seconds(0));
}

std::chrono::seconds INotification::RepeatInterval() const {
  return TimeText::ParseSpan(repeatInterval_Str).value_or(std::chrono::seconds(0));
}
