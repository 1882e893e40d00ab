// Numbers as the program prints them and the time of day.
#include <cstdio>

#include "platform/Backend.h"
#include "platform/Platform.h"

namespace morv {

std::string NumberText(int16_t n) {
  // Formatted into a buffer: g++ 12 at -O3 warns falsely (-Wrestrict) about
  // prefixing a std::to_string result with operator+.
  const int value = n;
  char text[8];
  std::snprintf(text, sizeof text, "%c%d", value < 0 ? '-' : ' ', value < 0 ? -value : value);
  return text;
}

std::string TimeOfDayText() {
  const TimeOfDay t = TheBackend().Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hours % 100, t.minutes % 100, t.seconds % 100);
  return text;
}

}  // namespace morv
