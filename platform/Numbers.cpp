// Numbers as the program prints them, the time of day and the date.
//
// Day numbers are the proleptic Gregorian calendar's days from 1970-01-01
// (the well-known civil-from-days arithmetic), so dates far from now and
// dates before 1970 count right too.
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

CivilDate Today() { return TheBackend().Today(); }

int64_t DayNumber(const CivilDate& date) {
  const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (date.month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate DateOfDayNumber(int64_t days) {
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

int64_t LocalSecondsNow() {
  const TimeOfDay t = TheBackend().Now();
  return DayNumber(Today()) * 86400 + t.hours * 3600 + t.minutes * 60 + t.seconds;
}

std::string DateText(const CivilDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string LocalTimeText(int64_t seconds) {
  const int64_t day = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
  const int64_t inDay = seconds - day * 86400;
  char text[16];
  std::snprintf(text, sizeof text, " %02d:%02d", static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60));
  return DateText(DateOfDayNumber(day)) + text;
}

std::optional<CivilDate> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      v = v * 10 + (text[i] - '0');
    }
    return v;
  };
  const CivilDate date{number(0, 4), number(5, 2), number(8, 2)};
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
  const CivilDate back = DateOfDayNumber(DayNumber(date));
  if (back.year != date.year || back.month != date.month || back.day != date.day) return std::nullopt;
  return date;
}

}  // namespace morv
