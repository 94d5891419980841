/*
 * Turns a script stream into numbered lines and supplies the word and number parsers for their
 * text. ReadScriptLines loads the whole input before it splits anything, so a size or read failure
 * yields no lines at all.
 */
#include "core/ScriptLines.h"

#include <cmath>
#include <sstream>
#include <string_view>

#include "platform/BoundedRead.h"

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::optional<double> ScriptNumber(const std::string& word) {
  std::istringstream in(word);
  double value = 0.0;
  // eof() demands that the number used up the whole word: "12" passes, while "12x" stops at the x
  // and gives none.
  if (!(in >> value) || !in.eof() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::vector<ScriptLine>> ReadScriptLines(std::istream& in, size_t maxBytes, std::string& error) {
  std::string script;
  if (!ReadAtMost(in, maxBytes, script)) {
    error = "longer than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  if (in.bad()) {
    error = "a read error";
    return std::nullopt;
  }
  if (script.starts_with(kByteOrderMark)) script.erase(0, kByteOrderMark.size());
  std::istringstream lines(script);
  std::vector<ScriptLine> kept;
  std::string text;
  // Dropped lines are counted too, so the number matches the line in the script.
  for (int number = 1; std::getline(lines, text); ++number) {
    if (const size_t comment = text.find('#'); comment != std::string::npos) text.erase(comment);
    if (text.find_first_not_of(" \t\r\f\v") == std::string::npos) continue;
    kept.push_back({number, text});
  }
  return kept;
}
