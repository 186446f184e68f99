#include "ui/SeededRandom.h"

uint64_t TSeededRandom::Below(uint64_t n) {
  // 2^64 mod n: the draws below it would make the low values a little more likely.
  const uint64_t incomplete = (0 - n) % n;
  for (;;) {
    const uint64_t draw = engine_();
    if (draw >= incomplete) return draw % n;
  }
}

int32_t TSeededRandom::Between(int32_t min, int32_t max) {
  const uint64_t count = static_cast<uint64_t>(int64_t{max} - min) + 1;
  return static_cast<int32_t>(int64_t{min} + static_cast<int64_t>(Below(count)));
}

uint32_t FreshSeed() { return std::random_device{}(); }
