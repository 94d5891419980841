#pragma once
// Mutations that keep a level file JSON, so the fuzzer reaches the loader's checks instead of
// stopping at the parser: a value of the wrong type, an extreme number, a field removed, an
// element repeated, a value nested deeper.

#include <cstdint>
#include <optional>
#include <string>

// `text` with one mutation drawn from `seed`, or none when `text` is not JSON.
std::optional<std::string> MutateJson(const std::string& text, uint32_t seed);
