#include "platform/Random.h"

#include <cstring>

namespace morv {

namespace {
constexpr uint32_t kModulus = 1u << 24;
constexpr uint32_t kMultiplier = 0xFD43FD;
constexpr uint32_t kIncrement = 0xC39EC3;
}  // namespace

void RandomGenerator::Advance() {
  state_ = static_cast<uint32_t>((static_cast<uint64_t>(state_) * kMultiplier + kIncrement) % kModulus);
}

void RandomGenerator::Seed(double seed) {
  uint64_t bits;
  std::memcpy(&bits, &seed, sizeof bits);
  const uint32_t word = static_cast<uint32_t>(((bits >> 32) ^ (bits >> 48)) & 0xFFFF);
  state_ = (word << 8) | (state_ & 0xFF);
}

float RandomGenerator::Fraction() {
  Advance();
  return static_cast<float>(state_) / static_cast<float>(kModulus);
}

int RandomGenerator::Below(int n) {
  Advance();
  return static_cast<int>((static_cast<int64_t>(n) * state_) >> 24);
}

void RandomGenerator::SetState(uint32_t state) { state_ = state % kModulus; }

}  // namespace morv
