#pragma once
// The lines of a command script of the headless tools (joystick scripts, interface scripts):
// read up to a size limit, so that an endless stream is refused too; a UTF-8 byte-order mark
// before the first line skipped; '#' starts a comment; lines left blank are dropped.

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

struct ScriptLine {
  int number = 0;  // from 1
  std::string text;  // without its comment
};

// The lines with a command, or nothing with `error` saying that the script is too long or could
// not be read.
std::optional<std::vector<ScriptLine>> ReadScriptLines(std::istream& in, size_t maxBytes, std::string& error);

// The commands of a script, each read from its line's text by `parseLine(text, problem)` (an
// optional Command with a `line` field), or nothing with `error` naming the first bad line.
template <typename Command, typename ParseLine>
std::optional<std::vector<Command>> ParseScript(std::istream& in, size_t maxBytes, ParseLine parseLine, std::string& error) {
  const auto lines = ReadScriptLines(in, maxBytes, error);
  if (!lines) return std::nullopt;
  std::vector<Command> commands;
  for (const ScriptLine& line : *lines) {
    std::string problem;
    std::optional<Command> command = parseLine(line.text, problem);
    if (!command) {
      error = "line " + std::to_string(line.number) + ": " + problem;
      return std::nullopt;
    }
    command->line = line.number;
    commands.push_back(std::move(*command));
  }
  return commands;
}

// The words of a line, split at white space.
std::vector<std::string> Words(const std::string& text);
// The finite number that fills the whole word, or none.
std::optional<double> ScriptNumber(const std::string& word);
