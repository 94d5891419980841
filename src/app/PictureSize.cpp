/*
 * Splits the text at its first x and reads both halves as decimal numbers, so 540x960 gives the
 * pair 540 and 960.
 */
#include "app/PictureSize.h"

#include <charconv>
#include <string_view>

namespace {

std::optional<int> Side(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole half must be used up: for 540x960x2 the second half is 960x2, where reading stops at
  // the x.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestPictureSide)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::pair<int, int>> ParsePictureSize(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto width = Side(std::string_view(text).substr(0, x));
  const auto height = Side(std::string_view(text).substr(x + 1));
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}
