#pragma once
// Picture and window sizes as the command line writes them: WIDTHxHEIGHT in pixels.

#include <optional>
#include <string>
#include <utility>

inline constexpr int kLargestPictureSide = 8192;

// WIDTHxHEIGHT with both between 1 and kLargestPictureSide, or nothing.
std::optional<std::pair<int, int>> ParsePictureSize(const std::string& text);
