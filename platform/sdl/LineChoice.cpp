// The remembered choice of line drawing (LineChoice.h).
#include "platform/sdl/LineChoice.h"

namespace morv {

bool SmoothLinesIn(const WindowSettings& settings) {
  const auto lines = settings.find("lines");
  return lines == settings.end() || lines->second != "exact";
}

bool WriteSmoothLines(const std::string& conf, bool smooth) {
  return WriteWindowSetting(conf, "lines", smooth ? "smooth" : "exact");
}

}  // namespace morv
