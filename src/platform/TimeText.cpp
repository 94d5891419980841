/*
 * Parses and prints durations and dates with a cursor, `at`, that the small readers move forward
 * over the text. Number and Expect each take one piece and report failure, ClockTime joins them
 * for the time of day, and the two Parse functions put a day count or a date in front. Since
 * ClockTime insists on reaching the end of the text, trailing characters make either parse fail.
 */
#include "platform/TimeText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace TimeText {
namespace {

// Reads at most `maxDigits` digits at `at` into `value` (no sign); false when there is none.
bool Number(std::string_view text, size_t& at, unsigned& value, size_t maxDigits) {
  const size_t start = at;
  // The capped end enforces the digit limit: with maxDigits 2, "123" gives 12 and leaves `at` on
  // the 3, which the caller's next check then refuses. `at` may equal the text's size but not
  // exceed it.
  const char* end = text.data() + std::min(text.size(), at + maxDigits);
  const auto [stop, error] = std::from_chars(text.data() + at, end, value);
  if (error != std::errc() || stop == text.data() + at) return false;
  at = static_cast<size_t>(stop - text.data());
  return at > start;
}

bool Expect(std::string_view text, size_t& at, char separator) {
  if (at >= text.size() || text[at] != separator) return false;
  ++at;
  return true;
}

// "hh:mm" or "hh:mm:ss" from `at` to the end of `text`.
std::optional<std::chrono::seconds> ClockTime(std::string_view text, size_t at) {
  unsigned hours = 0, minutes = 0, seconds = 0;
  if (!Number(text, at, hours, 2) || !Expect(text, at, ':') || !Number(text, at, minutes, 2)) return std::nullopt;
  // Anything after the minutes must be a colon and seconds; with nothing there, seconds stays 0.
  if (at < text.size() && (!Expect(text, at, ':') || !Number(text, at, seconds, 2))) return std::nullopt;
  if (at != text.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  return std::chrono::seconds(hours * 3600 + minutes * 60 + seconds);
}

}  // namespace

std::optional<std::chrono::seconds> ParseSpan(std::string_view text) {
  size_t at = 0;
  unsigned days = 0;
  const size_t dot = text.find('.');
  // The digits must run right up to the dot: in "1.02:30" the day count stops at index 1, where
  // the dot is, and the clock is read from index 2.
  if (dot != std::string_view::npos && (!Number(text, at, days, 7) || at != dot)) return std::nullopt;
  const auto clock = ClockTime(text, dot == std::string_view::npos ? 0 : dot + 1);
  if (!clock) return std::nullopt;
  return std::chrono::days(days) + *clock;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  size_t at = 0;
  unsigned year = 0, month = 0, day = 0;
  // The year needs exactly four digits, while month and day also pass with one.
  if (!Number(text, at, year, 4) || at != 4 || !Expect(text, at, '-') || !Number(text, at, month, 2) ||
      !Expect(text, at, '-') || !Number(text, at, day, 2))
    return std::nullopt;
  if (at >= text.size() || (text[at] != ' ' && text[at] != 'T')) return std::nullopt;
  const auto clock = ClockTime(text, at + 1);
  if (!clock || !DateTime::IsValidCivil(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), 0, 0, 0)) return std::nullopt;
  // The date is built at midnight and the clock added as seconds, so 14:07:09 adds 50829.
  return DateTime::FromCivil(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), 0, 0, 0).AddSeconds(clock->count());
}

std::string FormatDateTime(DateTime date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.Year(), date.Month(), date.Day(), date.Hour(),
                date.Minute(), date.Second());
  return text;
}

std::string FormatSpan(std::chrono::seconds span) {
  const long long total = span.count();
  // 93784 seconds split into 1 day and a rest of 7384, printed as "1.02:03:04".
  const long long days = total / 86400, rest = total % 86400;
  char text[48];
  if (days > 0)
    std::snprintf(text, sizeof text, "%lld.%02lld:%02lld:%02lld", days, rest / 3600, rest / 60 % 60, rest % 60);
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", rest / 3600, rest / 60 % 60, rest % 60);
  return text;
}

std::chrono::seconds TimeOfDay(DateTime date) {
  return std::chrono::seconds(date.Hour() * 3600 + date.Minute() * 60 + date.Second());
}

}  // namespace TimeText
