// morvante-tool make-charts DIR: writes the chart files assist.ord (the page
// list) and slide.ord (the stack drawn for each prefix and final item) into
// DIR, from the program's own tables, so the shipped files cannot drift from
// them. data/assist.ord and data/slide.ord are its output.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/tool/Tool.h"
#include "script/ChartData.h"

namespace morv::tool {
namespace {

bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "make-charts: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

int MakeCharts(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return UsageError("make-charts", args);
  }
  std::filesystem::path dir(args[0]);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!WriteWhole(dir / "assist.ord", morv::BuildChartPageFile())) return 1;
  if (!WriteWhole(dir / "slide.ord", morv::BuildChartSlotFile())) return 1;
  std::printf("wrote %s (%d pages) and %s (%d slots)\n", (dir / "assist.ord").string().c_str(), morv::kChartPageCount,
              (dir / "slide.ord").string().c_str(), morv::kChartSlotCount);
  return 0;
}

}  // namespace

MORV_TOOL_COMMAND(make_charts, "make-charts", "DIR   write the chart files assist.ord and slide.ord", MakeCharts);

}  // namespace morv::tool
