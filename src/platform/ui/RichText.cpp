/*
 * Parses label text in a single forward pass. The parser copies plain stretches into the last
 * line's runs and lets tags change the current style: a stack of colours and a depth count for
 * bold. Each run takes the style in force when it is added, so a tag affects only what follows it.
 */
#include "platform/ui/RichText.h"

namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Two digits make one channel: "#FF8000" gives 1, about 0.5 and 0, and alpha keeps its preset 1
  // when the last pair is absent.
  for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
    const auto high = HexDigit(text[i]);
    const auto low = HexDigit(text[i + 1]);
    if (!high || !low) return std::nullopt;
    channels[channel] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// A small non-negative decimal number.
std::optional<int> ParseIndex(std::string_view text) {
  // Six digits at most keep the value within 999999, so the sum below cannot overflow an int.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

class Parser {
 public:
  std::vector<RichTextLine> Run(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '\n') {
        lines_.emplace_back();
        ++i;
        continue;
      }
      if (text[i] == '<') {
        // In "<x <b>" the first bracket pairs with the only ">", giving the unknown tag "x <b".
        // That bracket then becomes text, and "<b>" is still found on a later round.
        const std::size_t close = text.find('>', i + 1);
        if (close != std::string_view::npos && Tag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
        // Not a tag: the bracket is text, and what follows is read again.
        AddText(text.substr(i, 1));
        ++i;
        continue;
      }
      const std::size_t end = text.find_first_of("<\n", i);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end;
      AddText(text.substr(i, stop - i));
      i = stop;
    }
    // Moves the result out, so a parser serves for one run.
    return std::move(lines_);
  }

 private:
  // Applies a known tag; false for anything else.
  bool Tag(std::string_view tag) {
    if (tag == "br") {
      lines_.emplace_back();
    } else if (tag == "b") {
      ++bold_;
    } else if (tag == "/b") {
      // A stray closing tag must not take the depth below zero, or the next "<b>" would have no
      // effect.
      if (bold_ > 0) --bold_;
    } else if (tag == "/color") {
      if (!colors_.empty()) colors_.pop_back();
    } else if (tag.starts_with("color=")) {
      const auto color = ParseHexColor(tag.substr(6));
      // Returning false makes a malformed tag show up as text.
      if (!color) return false;
      colors_.push_back(*color);
    } else if (tag.starts_with("sprite=")) {
      const auto index = ParseIndex(tag.substr(7));
      if (!index) return false;
      RichTextRun icon = Styled();
      icon.sprite = *index;
      lines_.back().runs.push_back(std::move(icon));
    } else {
      return false;
    }
    return true;
  }

  RichTextRun Styled() const {
    RichTextRun run;
    run.bold = bold_ > 0;
    if (!colors_.empty()) run.color = colors_.back();
    return run;
  }

  void AddText(std::string_view text) {
    if (text.empty()) return;
    auto& runs = lines_.back().runs;
    RichTextRun styled = Styled();
    // Text joins the previous run only when the style matches and that run is not an icon, so the
    // pieces left by a rejected bracket become one run again.
    if (!runs.empty() && runs.back().sprite < 0 && runs.back().bold == styled.bold && runs.back().color == styled.color) {
      runs.back().text += text;
      return;
    }
    styled.text = std::string(text);
    runs.push_back(std::move(styled));
  }

  // Starts with one empty line, which keeps `lines_.back()` valid and gives empty input its single
  // line.
  std::vector<RichTextLine> lines_{1};
  std::vector<Color> colors_;
  int bold_ = 0;
};

}  // namespace

std::vector<RichTextLine> RichText::Parse(std::string_view text) { return Parser().Run(text); }
