#pragma once
// Random numbers behind an interface, so that tests and headless runs repeat exactly.

#include <cstdint>
#include <random>

class Random {
 public:
  virtual ~Random() = default;
  // A uniformly drawn integer from `low` to `high`, both included; `low` when `high` < `low`.
  virtual int Between(int low, int high) = 0;
  // A uniformly drawn float in [0, 1).
  virtual float Value() = 0;
};

// Mersenne twister with our own mappings, so that a seed gives the same draws everywhere.
class SeededRandom final : public Random {
 public:
  explicit SeededRandom(uint64_t seed) : engine_(seed) {}
  // Seeded from the operating system's entropy source.
  static uint64_t FreshSeed();

  int Between(int low, int high) override;
  float Value() override;

 private:
  std::mt19937_64 engine_;
};
