#pragma once
// TSeededRandom: the random numbers behind the generators, Randomize and Mutate. The
// sequence for a seed is defined to the last bit: std::mt19937_64's output is fixed by
// the C++ standard, and the mapping onto a range is done here rather than by the
// library's distributions (whose output differs between implementations), so a seed
// gives the same instrument in the window and on the command line, on any machine.
#include <cstdint>
#include <random>

class TSeededRandom {
 public:
  explicit TSeededRandom(uint64_t seed) : engine_(seed) {}
  // A whole number from 0 to n - 1 (n > 0), each equally likely: draws are taken whole
  // and those in the incomplete last block of n are drawn again.
  uint64_t Below(uint64_t n);
  // A whole number from min to max, both included (min <= max).
  int32_t Between(int32_t min, int32_t max);
  // True with probability 1 / n.
  bool OneIn(uint64_t n) { return Below(n) == 0; }

 private:
  std::mt19937_64 engine_;
};

// A new seed for each action of the window, small enough to read in an instrument's name.
uint32_t FreshSeed();
