/*
 * Reads a stream in chunks until it ends or the text outgrows its limit.
 */
#include "platform/BoundedRead.h"

bool ReadAtMost(std::istream& in, size_t limit, std::string& text) {
  char chunk[4096];
  // A short last chunk makes read() fail, so gcount() tells whether bytes still arrived.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
    if (text.size() > limit) return false;
  }
  return true;
}
