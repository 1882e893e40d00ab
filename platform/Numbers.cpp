// Numbers as the program prints them and the time of day.
#include <cstdio>

#include "platform/Backend.h"
#include "platform/Platform.h"

namespace morv {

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

}  // namespace morv
