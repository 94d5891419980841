#pragma once
// The rich text of a label, parsed into lines of styled runs. Tags: "<br>" (or a newline) breaks
// the line, "<sprite=N>" is icon N, "<color=#RRGGBB>" (or #RRGGBBAA) … "</color>" colours a run,
// "<b>" … "</b>" makes it bold. Tags nest; one left open lasts to the end; a closing tag with
// nothing open is dropped; anything else in angle brackets is plain text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"

struct RichTextRun {
  std::string text;            // UTF-8; empty for an icon
  std::optional<Color> color;  // from a colour tag; none: the label's own colour
  bool bold = false;
  int sprite = -1;             // icon index for "<sprite=N>", else -1

  bool operator==(const RichTextRun&) const = default;
};

struct RichTextLine {
  std::vector<RichTextRun> runs;

  bool operator==(const RichTextLine&) const = default;
};

class RichText {
 public:
  // Always at least one line; adjacent text of the same style is one run.
  static std::vector<RichTextLine> Parse(std::string_view text);
};
