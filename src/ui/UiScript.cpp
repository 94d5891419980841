/*
 * Turns script text into UiCommand values and plays them on a headless game. ParseUiScript hands
 * ParseLine to the shared script reader, which yields the commands or an error. PlayUiScript then
 * dispatches them in order and stops at the first that fails.
 */
#include "ui/UiScript.h"

#include <cmath>

#include "core/ScriptLines.h"
#include "ui/HeadlessGame.h"

namespace {

// The line's text after its first word, without the white space around it.
std::string Rest(const std::string& text, const std::string& verb) {
  // The search starts behind the verb, so "tap Big Button " yields "Big Button": inner spaces
  // stay, outer ones go.
  const size_t start = text.find_first_not_of(" \t\r\f\v", text.find(verb) + verb.size());
  if (start == std::string::npos) return {};
  const size_t end = text.find_last_not_of(" \t\r\f\v");
  return text.substr(start, end - start + 1);
}

std::optional<UiCommand> ParseLine(const std::string& text, std::string& problem) {
  const std::vector<std::string> words = Words(text);
  // Needs a line with at least one word; an empty one would index past the end of `words`.
  const std::string& verb = words[0];
  UiCommand command;
  if (verb == "tap") {
    command.kind = UiCommand::Kind::Tap;
    command.name = Rest(text, verb);
    if (command.name.empty()) {
      problem = "tap takes the name of a button";
      return std::nullopt;
    }
  } else if (verb == "wait") {
    // A missing or an extra word gives the same empty value as a bad number, so one check covers
    // them all.
    const auto seconds = words.size() == 2 ? ScriptNumber(words[1]) : std::nullopt;
    if (!seconds || *seconds < 0.0 || *seconds > kMostUiWaitSeconds) {
      problem = "wait takes a number of seconds from 0 to " + std::to_string(static_cast<int>(kMostUiWaitSeconds));
      return std::nullopt;
    }
    command.kind = UiCommand::Kind::Wait;
    command.seconds = *seconds;
  } else if (verb == "shot") {
    command.kind = UiCommand::Kind::Shot;
    command.file = Rest(text, verb);
    // This also rejects a missing name, as an empty path has no extension. The comparison is
    // case-sensitive, so "a.PNG" fails.
    if (command.file.extension() != ".png") {
      problem = "shot takes the name of a .png file";
      return std::nullopt;
    }
  } else if (verb == "level") {
    const auto number = words.size() == 2 ? ScriptNumber(words[1]) : std::nullopt;
    // The upper bound keeps the cast to int below in range, and the floor test turns away
    // fractions such as 2.5.
    if (!number || *number < 1 || *number > 1e6 || std::floor(*number) != *number) {
      problem = "level takes a level number, a whole number from 1";
      return std::nullopt;
    }
    command.kind = UiCommand::Kind::Level;
    command.level = static_cast<int>(*number);
  } else if (verb == "back") {
    if (words.size() != 1) {
      problem = "back takes nothing after it";
      return std::nullopt;
    }
    command.kind = UiCommand::Kind::Back;
  } else {
    problem = "unknown command \"" + verb + "\" (tap, back, wait, shot, level)";
    return std::nullopt;
  }
  return command;
}

}  // namespace

std::optional<std::vector<UiCommand>> ParseUiScript(std::istream& in, std::string& error) {
  return ParseScript<UiCommand>(in, kMaxUiScriptBytes, ParseLine, error);
}

bool PlayUiScript(HeadlessGame& game, const std::vector<UiCommand>& script, const ShotTaker& shot, std::string& error) {
  for (const UiCommand& command : script) {
    std::string problem;
    bool done = true;
    switch (command.kind) {
      case UiCommand::Kind::Tap: done = game.Tap(command.name, problem); break;
      case UiCommand::Kind::Back: done = game.Back(problem); break;
      case UiCommand::Kind::Wait: game.Wait(command.seconds); break;
      case UiCommand::Kind::Shot: done = shot(command.file, problem); break;
      case UiCommand::Kind::Level: done = game.PlayNormalLevel(command.level, problem); break;
    }
    if (!done) {
      error = "line " + std::to_string(command.line) + ": " + problem;
      return false;
    }
  }
  return true;
}
