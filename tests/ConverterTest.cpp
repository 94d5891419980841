/*
 * Checks the text conversions, the drill and flag preferences and the gem balance, mostly against
 * tables of inputs and expected results. The converter tests need no set-up. The drill, flag and
 * gem tests each build a TestWorld before touching Prefs, call the code under test, then read the
 * outcome through its getter or straight from the stored key. A table loop shares one world across
 * its rows, so each row writes its own start value first.
 */
#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Converter.h"
#include "core/PrefInfo.h"
#include "economy/CoinManage.h"
#include "platform/Prefs.h"

namespace {

// The numbers run from year to second, the order FromCivil takes them, while the text puts the day
// first: "05032024 140709" pairs with 2024, 3, 5, 14, 7, 9.
struct DateCase {
  const char* text;
  int year, month, day, hour, minute, second;
};

struct TextCase {
  double seconds;
  const char* expected;
};

// Start value, change, value afterwards.
struct ChangeCase {
  int start;
  int change;
  int expected;
};

}  // namespace

// Tabs and newlines count as blanks too, and blanks may also lead or trail. 29 February is
// accepted here because 2024 is a leap year.
TEST(Converter, StringToDateReadsTheStoredLayoutWithBlanksAnywhereBetweenFields) {
  const DateCase cases[] = {
      {"31122023 235959", 2023, 12, 31, 23, 59, 59},
      {"   31122023 235959", 2023, 12, 31, 23, 59, 59},
      {"31122023 235959   ", 2023, 12, 31, 23, 59, 59},
      {"31 12 2023   23 59 59", 2023, 12, 31, 23, 59, 59},
      {"\t31122023 235959\n", 2023, 12, 31, 23, 59, 59},
      {"05032024 140709", 2024, 3, 5, 14, 7, 9},
      {"29022024 000000", 2024, 2, 29, 0, 0, 0},
      {"01010001 000000", 1, 1, 1, 0, 0, 0},
      {"31129999 235959", 9999, 12, 31, 23, 59, 59},
  };
  for (const DateCase& c : cases) {
    const DateTime parsed = Converter::StringToDate(c.text);
    EXPECT_TRUE(parsed == DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second))
        << "'" << c.text << "' read as " << Converter::DateToString(parsed);
  }
}

// Bad text gives DateTime::MinValue() as an ordinary result, so a caller cannot tell it from the
// valid text "01010001 000000", which reads as the same value.
TEST(Converter, StringToDateReadsAnythingElseAsTheEarliestDate) {
  const char* const cases[] = {
      "",
      "   ",
      "2023-12-31 23:59:59",
      "31/12/2023 23:59:59",
      "12312023 235959",    // month-day order: month 31
      "30022023 120000",    // 30 February
      "29022023 120000",    // not a leap year
      "31042024 120000",    // 31 April
      "00012024 120000",    // day 0
      "01002024 120000",    // month 0
      "01010000 120000",    // year 0
      "01012024 240000",    // hour 24
      "01012024 126000",    // minute 60
      "01012024 120060",    // second 60
      "31122023",           // date only
      "31122023 23595",     // a digit short
      "31122023 2359591",   // a digit too many
      "31122023 235959x",
      "x31122023 235959",
      "-1122023 235959",
      "3112202a 235959",
  };
  for (const char* text : cases) {
    const DateTime parsed = Converter::StringToDate(text);
    EXPECT_TRUE(parsed == DateTime::MinValue()) << "'" << text << "' read as " << Converter::DateToString(parsed);
  }
}

TEST(Converter, DateToStringWritesTheStoredLayoutAndReadsBack) {
  EXPECT_EQ(Converter::DateToString(DateTime::FromCivil(2024, 3, 5, 14, 7, 9)), "05032024 140709");
  EXPECT_EQ(Converter::DateToString(DateTime::FromCivil(2023, 12, 31, 23, 59, 59)), "31122023 235959");
  EXPECT_EQ(Converter::DateToString(DateTime::MinValue()), "01010001 000000");

  // Year 987 needs a leading zero to fill its four digits; without it the text would be a digit
  // short and read back as MinValue.
  const DateTime dates[] = {
      DateTime::MinValue(),
      DateTime::FromCivil(2024, 2, 29, 0, 0, 0),
      DateTime::FromCivil(2023, 12, 31, 23, 59, 59),
      DateTime::FromCivil(987, 6, 5, 4, 3, 2),
      DateTime::FromCivil(9999, 12, 31, 23, 59, 59),
  };
  for (const DateTime& date : dates) {
    const std::string text = Converter::DateToString(date);
    EXPECT_TRUE(Converter::StringToDate(text) == date) << text;
  }
}

// 3725.9 leaves 1 hour, 2 minutes and 5.9 seconds, and dropping the fraction gives 01:02:05;
// rounding would turn 59.999 into a full minute. Hours are not carried into days, so 360000 gives
// 100:00:00.
TEST(Converter, SecondToTimeStringTruncatesEachFieldAndPadsToTwoDigits) {
  const TextCase cases[] = {
      {3725.9, "01:02:05"},
      {36000, "10:00:00"},
      {59, "00:00:59"},
      {59.999, "00:00:59"},
      {0, "00:00:00"},
      {60, "00:01:00"},
      {3599, "00:59:59"},
      {3600, "01:00:00"},
      {43200, "12:00:00"},
      {359999, "99:59:59"},
      {360000, "100:00:00"},
      {123 * 3600 + 61, "123:01:01"},
      {10000000, "2777:46:40"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Converter::SecondToTimeString(c.seconds), c.expected) << c.seconds;
}

namespace {

// Hours of two digits or more, then minutes and seconds of two digits below 60.
bool IsHoursMinutesSeconds(const std::string& text) {
  // The colons are searched from the right because the hours vary in length while minutes and
  // seconds have a fixed width.
  const size_t second = text.rfind(':');
  // Without the test for zero, second - 1 would wrap around to the largest size_t and search the
  // whole text again.
  const size_t minute = second == std::string::npos || second == 0 ? std::string::npos : text.rfind(':', second - 1);
  // In "2777:46:40" the colons sit at 4 and 7 and the length is 10, so both gaps are 3. This has
  // to come before the indexing below, which relies on two characters after each colon.
  if (minute == std::string::npos || minute < 2 || second - minute != 3 || text.size() - second != 3) return false;
  // A plain char may be negative, and std::isdigit is undefined for such values apart from EOF,
  // hence the cast.
  const auto digits = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  return std::all_of(text.begin(), text.begin() + static_cast<long>(minute), digits) &&
         digits(text[minute + 1]) && text[minute + 1] < '6' && digits(text[minute + 2]) &&
         digits(text[second + 1]) && text[second + 1] < '6' && digits(text[second + 2]);
}

}  // namespace

TEST(Converter, SecondToTimeStringKeepsHugeDurationsWellFormed) {
  // Tries the checker itself on one good and one bad text, so that a pass in the loop means
  // something. The bad one fails because its colons are 5 apart.
  ASSERT_TRUE(IsHoursMinutesSeconds("2777:46:40"));
  ASSERT_FALSE(IsHoursMinutesSeconds("0-25:0-30:0-8"));
  // 9.2e18 lies just below the largest signed 64-bit integer, while 1e19 and 1e30 lie beyond it,
  // where a plain cast to that type is undefined. Only the shape of the text is checked, not its
  // value.
  for (const double seconds : {1e12, 9.2e18, 1e19, 1e30}) {
    const std::string text = Converter::SecondToTimeString(seconds);
    EXPECT_TRUE(IsHoursMinutesSeconds(text)) << seconds << " -> " << text;
  }
}

// Three digits is a minimum width, so 1000 keeps all four.
TEST(Converter, ToLevelStringLogPadsToThreeDigits) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "000"}, {1, "001"}, {7, "007"}, {9, "009"}, {10, "010"},
      {42, "042"}, {99, "099"}, {100, "100"}, {123, "123"}, {1000, "1000"},
  };
  for (const auto& [level, expected] : cases) EXPECT_EQ(Converter::ToLevelStringLog(level), expected) << level;
}

// A change that would pass below zero is clamped, not refused: 3 with -10 stores 0. AddGem differs
// and keeps the old balance.
TEST(PrefInfo, AddDrillNeverGoesBelowZero) {
  const ChangeCase cases[] = {
      {0, -1, 0}, {1, -1, 0}, {2, -1, 1}, {3, -10, 0}, {0, 5, 5}, {2, 500, 502},
  };
  TestWorld world;
  for (const ChangeCase& c : cases) {
    Prefs::SetInt("DRILL", c.start);
    PrefInfo::AddDrill(c.change);
    EXPECT_EQ(PrefInfo::GetDrillCount(), c.expected) << c.start << " + " << c.change;
  }
}

TEST(PrefInfo, SpendingFromNoStockStoresZero) {
  TestWorld world;
  EXPECT_EQ(PrefInfo::GetDrillCount(), 0);
  PrefInfo::AddDrill(-1);
  // The default of -99 separates a stored 0 from a missing key, which GetDrillCount also reports
  // as 0.
  EXPECT_EQ(Prefs::GetInt("DRILL", -99), 0);
}

TEST(PrefInfo, SetDrillIgnoresNegativeValues) {
  // Here the middle number is the value handed to SetDrill, not an amount to add: {3, 0, 0}
  // replaces 3 with 0.
  const ChangeCase cases[] = {{3, -5, 3}, {3, -1, 3}, {3, 0, 0}, {0, 7, 7}};
  TestWorld world;
  // Has to run before the loop, which creates the key.
  PrefInfo::SetDrill(-5);
  EXPECT_FALSE(Prefs::HasKey("DRILL")) << "a refused value writes nothing";
  for (const ChangeCase& c : cases) {
    Prefs::SetInt("DRILL", c.start);
    PrefInfo::SetDrill(c.change);
    EXPECT_EQ(PrefInfo::GetDrillCount(), c.expected) << "at " << c.start << " set " << c.change;
  }
}

TEST(PrefInfo, FlagsReadOneAsTrueAndFirstInitClearsThemAndGivesTwoDrills) {
  TestWorld world;
  EXPECT_FALSE(PrefInfo::IsDrillTutShown());
  EXPECT_FALSE(PrefInfo::DidRescueClick());
  PrefInfo::ShowDrillTut();
  PrefInfo::RescueClick();
  EXPECT_TRUE(PrefInfo::IsDrillTutShown());
  EXPECT_TRUE(PrefInfo::DidRescueClick());
  EXPECT_EQ(Prefs::GetInt("DRILL_TUT"), 1);
  EXPECT_EQ(Prefs::GetInt("RESCUE_CLICK"), 1);

  Prefs::SetInt("DRILL_TUT", 2);
  EXPECT_FALSE(PrefInfo::IsDrillTutShown()) << "only 1 means shown";

  // DRILL_TUT still holds 2 from above, so all three keys now differ from what FirstInit must
  // leave behind.
  Prefs::SetInt("DRILL", 9);
  PrefInfo::RescueClick();
  PrefInfo::FirstInit();
  EXPECT_EQ(Prefs::GetInt("DRILL", -1), 2);
  EXPECT_EQ(Prefs::GetInt("DRILL_TUT", -1), 0);
  EXPECT_EQ(Prefs::GetInt("RESCUE_CLICK", -1), 0);
  EXPECT_FALSE(PrefInfo::IsDrillTutShown());
  EXPECT_FALSE(PrefInfo::DidRescueClick());
}

TEST(CoinManage, AddGemRefusesAResultBelowZeroOrPastTheIntegerRange) {
  // INT_MAX - 1 plus 1 still fits and is stored; INT_MAX plus 1 does not, so the balance stays. 5
  // plus INT_MIN is refused as a negative result.
  const ChangeCase cases[] = {
      {100, -150, 100}, {100, -100, 0}, {100, -101, 100}, {100, 50, 150}, {0, -1, 0},
      {INT_MAX - 1, 1, INT_MAX}, {INT_MAX, 1, INT_MAX}, {5, INT_MIN, 5},
  };
  TestWorld world;
  for (const ChangeCase& c : cases) {
    Prefs::SetInt("GEM", c.start);
    CoinManage::AddGem(c.change);
    EXPECT_EQ(CoinManage::GetGem(), c.expected) << c.start << " + " << c.change;
  }
}

TEST(CoinManage, SetGemIgnoresNegativeValuesAndFirstOpenGivesFifty) {
  TestWorld world;
  EXPECT_EQ(CoinManage::GetGem(), 0);
  CoinManage::AddGem(-5);
  // GetGem returns 0 for a missing key as well, so only HasKey can show that nothing was written.
  EXPECT_FALSE(Prefs::HasKey("GEM")) << "a refused change writes nothing";

  CoinManage::SetGem(100);
  CoinManage::SetGem(-5);
  EXPECT_EQ(CoinManage::GetGem(), 100);
  CoinManage::SetGem(0);
  EXPECT_EQ(CoinManage::GetGem(), 0);

  CoinManage::FirstOpenInit();
  EXPECT_EQ(Prefs::GetInt("GEM"), 50);
}
