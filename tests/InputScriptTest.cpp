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
  for (const Case c : {Case{"press\n", "line 1: press takes an angle"},
                       Case{"wait 1\npress up\n", "line 2: the angle \"up\" is not a number"},
                       Case{"press 10 1.5\n", "line 1: the magnitude \"1.5\" is not a number from 0 to 1"},
                       Case{"wait -1\n", "line 1: wait takes a number of seconds"},
                       Case{"wait 2s\n", "line 1: wait takes a number of seconds"},
                       Case{"release now\n", "line 1: release takes no argument"},
                       Case{"\n\njump 3\n", "line 3: unknown command \"jump\""}}) {
    std::istringstream in(c.script);
    std::string error;
    EXPECT_FALSE(ParseInputScript(in, error)) << c.script;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}
