#pragma once
// An interface script for the headless game: one command per line, '#' starts a comment.
//   tap NAME       press and release the button whose object is named NAME (the rest of the
//                  line); it must be on screen and interactable
//   back           press the back key (Escape): the top-most open screen answers it
//   wait SECONDS   game and real time pass together, one frame after another
//   shot FILE.png  draw the screen into that picture file (the rest of the line)
//   level N        set up normal level N as the home screen's play does
// A UTF-8 byte-order mark before the first line is skipped.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

class HeadlessGame;

struct UiCommand {
  enum class Kind { Tap, Back, Wait, Shot, Level };
  Kind kind = Kind::Wait;
  std::string name;            // Tap: the button's object name
  std::filesystem::path file;  // Shot
  double seconds = 0.0;        // Wait
  int level = 0;               // Level
  int line = 0;                // where it stands in the script, from 1
};

inline constexpr size_t kMaxUiScriptBytes = 1 << 20;
inline constexpr double kMostUiWaitSeconds = 3600.0;

// The commands of a script, or nothing with `error` naming the first bad line.
std::optional<std::vector<UiCommand>> ParseUiScript(std::istream& in, std::string& error);

// Draws the screen into a picture file; false with `error`.
using ShotTaker = std::function<bool(const std::filesystem::path& file, std::string& error)>;

// Runs the commands in order. False with `error` naming the line of the command that could not
// be done; what the commands before it did stays done (and saved).
bool PlayUiScript(HeadlessGame& game, const std::vector<UiCommand>& script, const ShotTaker& shot, std::string& error);
