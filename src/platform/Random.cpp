#include "platform/Random.h"

uint64_t SeededRandom::FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

int SeededRandom::Between(int low, int high) {
  if (high <= low) return low;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
  // Rejection sampling keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int>(low + static_cast<int64_t>(draw % span));
}

float SeededRandom::Value() {
  // 24 random bits fill a float's mantissa exactly, so the result stays below 1.
  return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}
