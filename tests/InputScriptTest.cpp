/*
 * Feeds short scripts to ParseInputScript and checks the commands or the message that come back. A
 * good script yields one command per meaningful line, with its kind, values and line number; a bad
 * one yields no value and an error text. Byte order marks and the size limit have tests of their
 * own, with accepted and refused input side by side.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "core/InputScript.h"

TEST(InputScript, ReadsCommandsAndSkipsCommentsAndBlankLines) {
  std::istringstream in(
      "# first shot\n"
      "press 45\n"
      "\n"
      "  press -30.5 0.4   # steer down\n"
      "wait 0.25\n"
      "release\n"
      "wait-ready\n");
  std::string error;
  const auto commands = ParseInputScript(in, error);
  ASSERT_TRUE(commands) << error;
  ASSERT_EQ(commands->size(), 5u);
  using Kind = InputCommand::Kind;
  EXPECT_EQ((*commands)[0].kind, Kind::Press);
  EXPECT_FLOAT_EQ((*commands)[0].angle, 45);
  EXPECT_FLOAT_EQ((*commands)[0].magnitude, 1);
  EXPECT_EQ((*commands)[0].line, 2);
  EXPECT_FLOAT_EQ((*commands)[1].angle, -30.5f);
  EXPECT_FLOAT_EQ((*commands)[1].magnitude, 0.4f);
  EXPECT_EQ((*commands)[2].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ((*commands)[2].seconds, 0.25);
  EXPECT_EQ((*commands)[3].kind, Kind::Release);
  EXPECT_EQ((*commands)[4].kind, Kind::WaitReady);
  EXPECT_EQ((*commands)[4].line, 7);
}

TEST(InputScript, ABadLineIsNamed) {
  struct Case {
    const char* script;
    const char* error;
  };
  // 1e40 and -3.5e38 are well formed but lie outside the range of a float, whose limit is about
  // 3.4e38, so they are refused like "nan".
  for (const Case c : {Case{"press\n", "line 1: press takes an angle"},
                       Case{"wait 1\npress up\n", "line 2: the angle \"up\" is not a number"},
                       Case{"press 1e40\n", "line 1: the angle \"1e40\" is not a number"},
                       Case{"press 90\npress -3.5e38 0.5\n", "line 2: the angle \"-3.5e38\" is not a number"},
                       Case{"press nan\n", "line 1: the angle \"nan\" is not a number"},
                       Case{"press 10 nan\n", "line 1: the magnitude \"nan\" is not a number from 0 to 1"},
                       Case{"press 10 1.5\n", "line 1: the magnitude \"1.5\" is not a number from 0 to 1"},
                       Case{"wait -1\n", "line 1: wait takes a number of seconds"},
                       Case{"wait 2s\n", "line 1: wait takes a number of seconds"},
                       Case{"release now\n", "line 1: release takes no argument"},
                       Case{"\n\njump 3\n", "line 3: unknown command \"jump\""}}) {
    std::istringstream in(c.script);
    std::string error;
    EXPECT_FALSE(ParseInputScript(in, error)) << c.script;
    // rfind from position 0 matches a prefix only, so the parser may add more after the expected
    // text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(InputScript, AByteOrderMarkIsSkippedOnlyAtTheStart) {
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    std::string script;
    bool accepted;
  };
  // One mark is dropped at the very start; a second one, or one on a later line, stays in the text
  // and spoils the command.
  for (const Case& c : {Case{mark + "press 45\n", true}, Case{mark + "# comment\nrelease\n", true},
                        Case{"release\n" + mark + "press 45\n", false}, Case{mark + mark + "press 45\n", false}}) {
    std::istringstream in(c.script);
    std::string error;
    const auto commands = ParseInputScript(in, error);
    EXPECT_EQ(commands.has_value(), c.accepted) << c.script << ": " << error;
    if (commands) {
      EXPECT_EQ(commands->size(), 1u);
    }
  }
}

TEST(InputScript, AScriptLongerThanTheLimitIsRefused) {
  const std::string line = "wait 0.5 # padding\n";
  std::string atLimit;
  while (atLimit.size() + line.size() <= kMaxInputScriptBytes) atLimit += line;
  // Filled up with empty lines, which add bytes but no commands, so the count below is simply the
  // limit divided by the line length.
  atLimit += std::string(kMaxInputScriptBytes - atLimit.size(), '\n');
  ASSERT_EQ(atLimit.size(), kMaxInputScriptBytes);

  std::istringstream fits(atLimit);
  std::string error;
  const auto commands = ParseInputScript(fits, error);
  ASSERT_TRUE(commands) << error;
  EXPECT_EQ(commands->size(), kMaxInputScriptBytes / line.size());

  std::istringstream tooLong(atLimit + "\n");
  EXPECT_FALSE(ParseInputScript(tooLong, error));
  EXPECT_NE(error.find("longer than"), std::string::npos) << error;
}
