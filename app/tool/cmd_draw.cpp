// `morvante-tool draw [--png FILE] STRING...`: runs drawing strings on a fresh
// graphics screen and lists the result, so that fonts and drawings can be
// checked from a shell. The output is an interface others script against:
// `pen X Y`, then `X Y C` for every pixel whose colour is not 0, rows from top
// to bottom, each row from left to right.
#include <cstdio>
#include <string>
#include <vector>

#include "app/tool/Tool.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "platform/Png.h"
#include "platform/Recovery.h"

namespace morv::tool {
namespace {

// Thrown by the error handler: a failing string stops the run there.
struct DrawFailed {
  int code;
};

int Draw(const std::vector<std::string>& args) {
  std::string png;
  size_t first = 0;
  if (first < args.size() && args[first] == "--png") {
    if (first + 1 >= args.size()) {
      return UsageError("draw", args);
    }
    png = args[first + 1];
    first += 2;
  }

  SetErrorHandler([](int code) -> Recovery { throw DrawFailed{code}; });
  SetGraphicsScreen();
  int failure = 0;
  try {
    for (size_t i = first; i < args.size(); ++i) DrawCommands(args[i]);
  } catch (const DrawFailed& f) {
    failure = f.code;
  }
  SetErrorHandler({});

  const Console& con = TheConsole();
  std::string out = "pen " + std::to_string(con.PenX()) + " " + std::to_string(con.PenY()) + "\n";
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (int c = con.Pixel(x, y)) out += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(c) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);

  int status = failure;
  if (!png.empty() && !WritePng(con, png)) {
    std::fprintf(stderr, "cannot write %s\n", png.c_str());
    if (!status) status = 1;
  }
  if (failure) std::fprintf(stderr, "error %d\n", failure);
  return status;
}

}  // namespace

MORV_TOOL_COMMAND(draw, "draw", "[--png FILE] STRING...   run drawing strings and list the pixels they set", Draw);

}  // namespace morv::tool
