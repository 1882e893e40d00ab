// The random generator: a 24-bit linear congruential generator whose sequence
// is part of the program's behaviour (the drill's and the quiz's picks follow
// from it), so it is computed exactly in integers. It is a plain value: the
// program keeps its one generator in the program state, so that a restart
// draws as a fresh start does.
#pragma once

#include <cstdint>

namespace morv {

inline constexpr uint32_t kRandomStartState = 327680;

class RandomGenerator {
 public:
  // Bits 8 to 23 of the state come from the seed's double: the exclusive or
  // of its little-endian 16-bit words at bytes 4-5 and 6-7 (sign, exponent and
  // the top of the mantissa); bits 0 to 7 are kept.
  void Seed(double seed);
  float Fraction();
  // Advances the generator and returns floor(n * state / 16777216) exactly.
  int Below(int n);
  uint32_t State() const { return state_; }
  void SetState(uint32_t state);

 private:
  void Advance();
  uint32_t state_ = kRandomStartState;
};

}  // namespace morv
