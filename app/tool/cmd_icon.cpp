// `morvante-tool icon --png SIZE FILE` and `morvante-tool icon --svg FILE`:
// the program's icon, the letter ka drawn by the program's own stroke font.
//
// The glyph is drawn by the drawing-command language at a large scale with
// the console's line trace on, which gives its strokes as lines in screen
// pixels. They are shown as the window shows the screen, at 4:3 (a screen
// pixel is 480/350 times as tall as wide), centred on a rounded square in the
// screen's blue, and stroked in its yellow with round ends: as a path in the
// SVG, and for a PNG by sampling each pixel 8 x 8 times. The same input always
// gives the same bytes, so tools/make_icons.sh can be rerun and compared.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/tool/Tool.h"
#include "app/tool/ToolSession.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "platform/Png.h"
#include "platform/Recovery.h"
#include "script/Glyphs.h"

namespace morv::tool {
namespace {

constexpr int kKaStack = 1;      // ka, the first letter of the alphabet
constexpr int kTraceScale = 64;  // S64: sixteen times the screen size
constexpr double kPixelAspect = 480.0 / 350.0;
// On a square of side 1: the rounded square's inset and corner radius, the
// box the glyph's strokes must fit in, and the stroke width.
constexpr double kInset = 1.0 / 32, kRadius = 0.18, kGlyphBox = 0.68, kStroke = 0.05;
constexpr uint8_t kBack[3] = {0x00, 0x00, 0xAA};  // colour 1, blue
constexpr uint8_t kInk[3] = {0xFF, 0xFF, 0x55};   // colour 14, yellow

struct DrawFailed {
  int code;
};

struct Segment {
  double x0, y0, x1, y1;
};

// The strokes of ka on a square of side `size`.
std::vector<Segment> KaStrokes(double size) {
  std::vector<std::array<int64_t, 4>> trace;
  SetErrorHandler([](int code) -> Recovery { throw DrawFailed{code}; });
  SetGraphicsScreen();
  TheConsole().lineTrace = &trace;
  try {
    DrawCommands("BM0,0 S" + std::to_string(kTraceScale));
    DrawStack(ReadGlyph(kKaStack), 'a');
  } catch (const DrawFailed&) {
    trace.clear();
  }
  TheConsole().lineTrace = nullptr;
  SetErrorHandler({});
  if (trace.empty()) return {};

  std::vector<Segment> lines;
  double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
  for (const auto& t : trace) {
    const Segment s{t[0] + 0.5, (t[1] + 0.5) * kPixelAspect, t[2] + 0.5, (t[3] + 0.5) * kPixelAspect};
    minX = std::min({minX, s.x0, s.x1});
    maxX = std::max({maxX, s.x0, s.x1});
    minY = std::min({minY, s.y0, s.y1});
    maxY = std::max({maxY, s.y0, s.y1});
    lines.push_back(s);
  }
  const double room = (kGlyphBox - kStroke) * size;
  const double k = room / std::max(maxX - minX, maxY - minY);
  const double offX = (size - (maxX - minX) * k) / 2, offY = (size - (maxY - minY) * k) / 2;
  for (Segment& s : lines) {
    s = {offX + (s.x0 - minX) * k, offY + (s.y0 - minY) * k, offX + (s.x1 - minX) * k, offY + (s.y1 - minY) * k};
  }
  return lines;
}

double DistanceSquared(const Segment& s, double x, double y) {
  const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((x - s.x0) * dx + (y - s.y0) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = s.x0 + t * dx - x, ey = s.y0 + t * dy - y;
  return ex * ex + ey * ey;
}

bool InRoundedSquare(double size, double x, double y) {
  const double lo = kInset * size, hi = size - kInset * size, r = kRadius * size;
  if (x < lo || x > hi || y < lo || y > hi) return false;
  const double cx = std::clamp(x, lo + r, hi - r), cy = std::clamp(y, lo + r, hi - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string Hex(const uint8_t (&c)[3]) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c[0], c[1], c[2]);
  return text;
}

bool WriteSvg(const std::string& file) {
  constexpr double size = 256;
  const std::vector<Segment> lines = KaStrokes(size);
  if (lines.empty()) return false;
  std::string path;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Segment& s = lines[i];
    const bool joined = i > 0 && lines[i - 1].x1 == s.x0 && lines[i - 1].y1 == s.y0;
    if (!joined) path += (path.empty() ? "M" : " M") + Number(s.x0) + " " + Number(s.y0);
    path += " L" + Number(s.x1) + " " + Number(s.y1);
  }
  const double inset = kInset * size, side = size - 2 * inset;
  std::ofstream out(file, std::ios::binary);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
      << "  <rect x=\"" << Number(inset) << "\" y=\"" << Number(inset) << "\" width=\"" << Number(side)
      << "\" height=\"" << Number(side) << "\" rx=\"" << Number(kRadius * size) << "\" fill=\"" << Hex(kBack)
      << "\"/>\n"
      << "  <path d=\"" << path << "\" fill=\"none\" stroke=\"" << Hex(kInk) << "\" stroke-width=\""
      << Number(kStroke * size) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n"
      << "</svg>\n";
  out.close();
  return out.good();
}

bool WriteIconPng(int size, const std::string& file) {
  const std::vector<Segment> lines = KaStrokes(size);
  if (lines.empty()) return false;
  constexpr int kSamples = 8;
  const double half = kStroke * size / 2, half2 = half * half;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      int back = 0, ink = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = px + (sx + 0.5) / kSamples, y = py + (sy + 0.5) / kSamples;
          if (!InRoundedSquare(size, x, y)) continue;
          ++back;
          for (const Segment& s : lines)
            if (DistanceSquared(s, x, y) <= half2) {
              ++ink;
              break;
            }
        }
      uint8_t* p = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      for (int c = 0; c < 3; ++c)
        p[c] = back ? static_cast<uint8_t>((kBack[c] * (back - ink) + kInk[c] * ink + back / 2) / back) : 0;
      p[3] = static_cast<uint8_t>((255 * back + kSamples * kSamples / 2) / (kSamples * kSamples));
    }
  return WriteRgbaPng(file, size, size, rgba);
}

int Icon(const std::vector<std::string>& args) {
  const bool svg = args.size() == 2 && args[0] == "--svg";
  const bool png = args.size() == 3 && args[0] == "--png";
  int size = 0;
  if (png) size = std::atoi(args[1].c_str());
  if ((!svg && !png) || (png && (size < 16 || size > 1024))) {
    return UsageError("icon", args);
  }
  if (!OpenFonts()) return 1;
  const std::string& file = args.back();
  if (!(svg ? WriteSvg(file) : WriteIconPng(size, file))) {
    std::fprintf(stderr, "cannot draw the icon into %s\n", file.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

MORV_TOOL_COMMAND(icon, "icon", "--png SIZE FILE | --svg FILE   the program's icon (SIZE 16 to 1024)", Icon);

}  // namespace morv::tool
