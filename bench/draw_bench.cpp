// Drawing a glyph: four stroke strings of about fifty bytes of pen moves each,
// the size of one letter stack of the fonts, at natural size and turned.
#include <benchmark/benchmark.h>

#include <string_view>

#include "platform/Console.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"

namespace {

constexpr std::string_view kStrokes[] = {
    "BM200,150 C15 R14 D1 L14 BD3 BR2 R10 F2 D6 G2 L6 H2 U4",
    "BM206,154 D12 F1 R1 E1 U3 BL6 R8 BU5 NR4 ND3 G2 L3 H1",
    "BM198,170 R18 U1 L18 BM+3,+2 F4 R6 E4 BU3 H2 L2 G2 D2",
    "BM210,160 NE3 NF3 NG3 NH3 BR5 U6 R2 D6 L2 BD8 R3 D2 L3",
};

void DrawGlyph(benchmark::State& state, std::string_view prefix) {
  morv::TheConsole() = morv::Console{};
  morv::SetGraphicsScreen();
  morv::DrawCommands(prefix);
  size_t bytes = 0;
  for (auto _ : state) {
    for (std::string_view s : kStrokes) {
      morv::DrawCommands(s);
      bytes += s.size();
    }
    benchmark::DoNotOptimize(morv::TheConsole().pixels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_DrawGlyph(benchmark::State& state) { DrawGlyph(state, ""); }
void BM_DrawGlyphScaledAndTurned(benchmark::State& state) { DrawGlyph(state, "S6 TA30"); }

BENCHMARK(BM_DrawGlyph);
BENCHMARK(BM_DrawGlyphScaledAndTurned);

}  // namespace
