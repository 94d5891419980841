#pragma once
// std::bit_cast for the web build's standard library (libc++ 13), which lacks it: the bits of
// `from` as a `To` of the same size. Compiles to a plain move.

#include <cstring>
#include <type_traits>

template <typename To, typename From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}
