#pragma once
// A joystick script for headless play: one command per line, '#' starts a comment.
//   press ANGLE [MAGNITUDE]  the joystick is pressed at ANGLE degrees (0 right, 90 up) with a
//                            deflection of 0 to 1 (default 1), and stays pressed
//   release                  the finger is lifted
//   wait SECONDS             game time passes
//   wait-ready               time passes until a press would fire the rocket (it is back in
//                            the launcher, ready, has seen the finger lifted and a shot is
//                            left) or the level ended; while the finger stays down that is
//                            the level's end, as a held finger never fires again
// A UTF-8 byte-order mark before the first line is skipped.

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

struct InputCommand {
  enum class Kind { Press, Release, Wait, WaitReady };
  Kind kind = Kind::Wait;
  float angle = 0.0f;      // Press: degrees
  float magnitude = 1.0f;  // Press: 0 to 1
  double seconds = 0.0;    // Wait
  int line = 0;            // where it stands in the script, from 1
};

// The longest script read: reading stops past it, so that an endless stream is refused too.
inline constexpr size_t kMaxInputScriptBytes = 1 << 20;

// The commands of a script, or nothing with `error` naming the first bad line (or saying that
// the script is too long or could not be read).
std::optional<std::vector<InputCommand>> ParseInputScript(std::istream& in, std::string& error);
