/*
 * Converts dates, durations and numbers to zero-padded text, and dates back. StringToDate reads
 * the layout that DateToString writes, day first: 5 March 2024, 14:07:09 is "05032024 140709".
 * Text that doesn't parse, or names no valid date, becomes DateTime::MinValue(), so callers must
 * test for that value.
 */
#include "core/Converter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/Log.h"

namespace {

// Reads a fixed-width decimal field after optional blanks.
class DateTextReader {
 public:
  explicit DateTextReader(std::string_view text) : text_(text) {}

  void SkipBlanks() {
    while (position_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[position_]))) ++position_;
  }
  // Needs exactly the given number of digits, so "5" followed by a blank fails for a width of 2.
  // Blanks are allowed before a field but not inside it.
  std::optional<int> Field(int digits) {
    SkipBlanks();
    int value = 0;
    for (int i = 0; i < digits; ++i, ++position_) {
      if (position_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[position_]))) return std::nullopt;
      value = value * 10 + (text_[position_] - '0');
    }
    return value;
  }
  bool AtEnd() {
    SkipBlanks();
    return position_ == text_.size();
  }

 private:
  std::string_view text_;
  size_t position_ = 0;
};

std::string TwoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string Converter::DateToString(DateTime date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d%02d%04d %02d%02d%02d", date.Day(), date.Month(), date.Year(), date.Hour(),
                date.Minute(), date.Second());
  return text;
}

DateTime Converter::StringToDate(std::string_view text) {
  DateTextReader reader(text);
  const auto day = reader.Field(2);
  const auto month = reader.Field(2);
  const auto year = reader.Field(4);
  const auto hour = reader.Field(2);
  const auto minute = reader.Field(2);
  const auto second = reader.Field(2);
  // The || stops at the first failure, so the fields are dereferenced only once all are present.
  if (!day || !month || !year || !hour || !minute || !second || !reader.AtEnd() ||
      !DateTime::IsValidCivil(*year, *month, *day, *hour, *minute, *second))
    return DateTime::MinValue();
  Log::Info("String to date success");
  return DateTime::FromCivil(*year, *month, *day, *hour, *minute, *second);
}

std::string Converter::SecondToTimeString(double sec) {
  // In doubles, so that durations beyond the range of integers keep their shape.
  const double total = std::isfinite(sec) && sec > 0 ? std::floor(sec) : 0.0;
  const double hours = std::floor(total / 3600);
  // For huge durations the subtraction loses precision; the clamp keeps minutes and seconds within
  // 0 to 59.
  const double rest = std::clamp(total - hours * 3600, 0.0, 3599.0);
  const int minutes = static_cast<int>(rest / 60);
  const int seconds = static_cast<int>(rest) % 60;
  // The largest double divided by 3600 has 305 digits, which fits.
  char hoursText[400];
  std::snprintf(hoursText, sizeof hoursText, "%02.0f", hours);
  return std::string(hoursText) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string Converter::ToLevelStringLog(int level) {
  if (level >= 0 && level < 10) return "00" + std::to_string(level);
  if (level >= 10 && level < 100) return "0" + std::to_string(level);
  return std::to_string(level);
}

// Ids count from 0, the text from 1: id 0 gives "01".
std::string Converter::ToItemNumberLog(int id) { return TwoDigits(id + 1); }
