#include "core/InputScript.h"

#include <cmath>

#include "core/ScriptLines.h"

namespace {

std::optional<InputCommand> ParseLine(const std::vector<std::string>& words, std::string& problem) {
  InputCommand command;
  const std::string& verb = words[0];
  const size_t arguments = words.size() - 1;
  if (verb == "press") {
    if (arguments < 1 || arguments > 2) {
      problem = "press takes an angle and an optional magnitude";
      return std::nullopt;
    }
    const auto angle = ScriptNumber(words[1]);
    const auto magnitude = arguments == 2 ? ScriptNumber(words[2]) : std::optional<double>(1.0);
    // The joystick takes the angle as a float: 1e40 would turn into infinity there.
    if (!angle || !std::isfinite(static_cast<float>(*angle))) {
      problem = "the angle \"" + words[1] + "\" is not a number of degrees within the float range";
      return std::nullopt;
    }
    if (!magnitude || *magnitude < 0.0 || *magnitude > 1.0) {
      problem = "the magnitude \"" + words[2] + "\" is not a number from 0 to 1";
      return std::nullopt;
    }
    command.kind = InputCommand::Kind::Press;
    command.angle = static_cast<float>(*angle);
    command.magnitude = static_cast<float>(*magnitude);
  } else if (verb == "release" || verb == "wait-ready") {
    if (arguments != 0) {
      problem = verb + " takes no argument";
      return std::nullopt;
    }
    command.kind = verb == "release" ? InputCommand::Kind::Release : InputCommand::Kind::WaitReady;
  } else if (verb == "wait") {
    const auto seconds = arguments == 1 ? ScriptNumber(words[1]) : std::nullopt;
    if (!seconds || *seconds < 0.0) {
      problem = "wait takes a number of seconds, 0 or more";
      return std::nullopt;
    }
    command.kind = InputCommand::Kind::Wait;
    command.seconds = *seconds;
  } else {
    problem = "unknown command \"" + verb + "\" (press, release, wait, wait-ready)";
    return std::nullopt;
  }
  return command;
}

}  // namespace

std::optional<std::vector<InputCommand>> ParseInputScript(std::istream& in, std::string& error) {
  const auto parseLine = [](const std::string& text, std::string& problem) { return ParseLine(Words(text), problem); };
  return ParseScript<InputCommand>(in, kMaxInputScriptBytes, parseLine, error);
}
