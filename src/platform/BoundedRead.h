#pragma once
// Reading what a user hands over (a file, standard input) without trusting its size.

#include <cstddef>
#include <istream>
#include <string>

// Appends the rest of `in` to `text`, in chunks; false as soon as `text` would hold more than
// `limit` bytes. A read error shows in `in.bad()`.
bool ReadAtMost(std::istream& in, size_t limit, std::string& text);
