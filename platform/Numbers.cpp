// Numbers as the program prints them, the time of day, and the random
// generator: a 24-bit linear congruential generator whose sequence is part of
// the program's behaviour (the drill's and the quiz's picks follow from it),
// so it is computed exactly in integers.
#include <cstdio>
#include <cstring>

#include "platform/Backend.h"
#include "platform/Platform.h"

namespace morv {

namespace {
constexpr uint32_t kModulus = 1u << 24;
constexpr uint32_t kMultiplier = 0xFD43FD;
constexpr uint32_t kIncrement = 0xC39EC3;

uint32_t gState = kRandomStartState;

void Advance() {
  gState = static_cast<uint32_t>((static_cast<uint64_t>(gState) * kMultiplier + kIncrement) % kModulus);
}
}  // namespace

std::string NumberText(int16_t n) {
  const int value = n;
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
}

std::string TimeOfDayText() {
  const TimeOfDay t = TheBackend().Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hours % 100, t.minutes % 100, t.seconds % 100);
  return text;
}

// Bits 8 to 23 of the state come from the seed's double: the exclusive or of
// its little-endian 16-bit words at bytes 4-5 and 6-7 (sign, exponent and the
// top of the mantissa); bits 0 to 7 are kept.
void SeedRandom(double seed) {
  uint64_t bits;
  std::memcpy(&bits, &seed, sizeof bits);
  const uint32_t word = static_cast<uint32_t>(((bits >> 32) ^ (bits >> 48)) & 0xFFFF);
  gState = (word << 8) | (gState & 0xFF);
}

float RandomFraction() {
  Advance();
  return static_cast<float>(gState) / static_cast<float>(kModulus);
}

int RandomBelow(int n) {
  Advance();
  return static_cast<int>((static_cast<int64_t>(n) * gState) >> 24);
}

uint32_t RandomState() { return gState; }

void SetRandomState(uint32_t state) { gState = state % kModulus; }

}  // namespace morv
