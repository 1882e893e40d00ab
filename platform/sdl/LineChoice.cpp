// The remembered choice of line drawing (LineChoice.h).
#include "platform/sdl/LineChoice.h"

#include "platform/sdl/WindowConf.h"

namespace morv {

bool ReadSmoothLines(const std::string& conf) { return ReadWindowSetting(conf, "lines") != "exact"; }

bool WriteSmoothLines(const std::string& conf, bool smooth) {
  return WriteWindowSetting(conf, "lines", smooth ? "smooth" : "exact");
}

}  // namespace morv
