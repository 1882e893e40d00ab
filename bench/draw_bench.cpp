// Drawing: one glyph of four stroke strings of about fifty bytes of pen moves
// each, at natural size and turned; and a page of the word browser's Tibetan
// column against the yardstick of one copy of the graphics screen's pixels,
// run in the same binary so that the ratio of the two holds on a loaded
// machine.
//
// The page is drawn as the browser draws it: the first 10 words of the
// shipped sample database, each from the pen at x 30, 28 pixels a row,
// through DrawTibetanWord with the shipped fonts open on channels 7 and 9.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/DatabaseFiles.h"
#include "platform/Console.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "script/Glyphs.h"

namespace {

using namespace morv;

constexpr std::string_view kStrokes[] = {
    "BM200,150 C15 R14 D1 L14 BD3 BR2 R10 F2 D6 G2 L6 H2 U4",
    "BM206,154 D12 F1 R1 E1 U3 BL6 R8 BU5 NR4 ND3 G2 L3 H1",
    "BM198,170 R18 U1 L18 BM+3,+2 F4 R6 E4 BU3 H2 L2 G2 D2",
    "BM210,160 NE3 NF3 NG3 NH3 BR5 U6 R2 D6 L2 BD8 R3 D2 L3",
};

void DrawGlyph(benchmark::State& state, std::string_view prefix) {
  TheConsole() = Console{};
  SetGraphicsScreen();
  DrawCommands(prefix);
  size_t bytes = 0;
  for (auto _ : state) {
    for (std::string_view s : kStrokes) {
      DrawCommands(s);
      bytes += s.size();
    }
    benchmark::DoNotOptimize(TheConsole().pixels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_DrawGlyph(benchmark::State& state) { DrawGlyph(state, ""); }
void BM_DrawGlyphScaledAndTurned(benchmark::State& state) { DrawGlyph(state, "S6 TA30"); }

constexpr int kWordsPerPage = 10;

std::vector<std::string> PageWords() {
  OpenRecordFile(LocateDataFile("sample.tib"), 1, kWordRecordLength);
  std::vector<std::string> words;
  for (int n = 1; n <= kWordsPerPage; ++n) words.push_back(DecodeWord(ReadRecord(1, n)).tibetan);
  CloseFile(1);
  return words;
}

// Kept out of line so that callgrind can count one page alone
// (valgrind --tool=callgrind --toggle-collect='*DrawPage*').
[[gnu::noinline]] void DrawPage(const std::vector<std::string>& words) {
  for (int row = 1; row <= kWordsPerPage; ++row) {
    DrawCommands("BM30,42");
    for (int i = 0; i < row; ++i) DrawCommands("BD28");
    DrawTibetanWord(words[row - 1]);
  }
}

void BM_BrowserPage(benchmark::State& state) {
  TheConsole() = Console{};
  SetGraphicsScreen();
  OpenRecordFile(LocateDataFile("lista.ord"), kGlyphChannel, kGlyphRecordLength);
  OpenRecordFile(LocateDataFile("mainfont.ord"), 9, 50);
  const std::vector<std::string> words = PageWords();
  DrawCommands("C15");
  for (auto _ : state) {
    DrawPage(words);
    benchmark::DoNotOptimize(TheConsole().pixels.data());
  }
  CloseAllFiles();
}

// Writing the page's pixels once: a copy of the whole graphics screen.
void BM_FramebufferCopy(benchmark::State& state) {
  const Console& con = TheConsole();
  static std::array<uint8_t, kScreenWidth * kScreenHeight> copy;
  for (auto _ : state) {
    std::copy(con.pixels.begin(), con.pixels.end(), copy.begin());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_DrawGlyph);
BENCHMARK(BM_DrawGlyphScaledAndTurned);
BENCHMARK(BM_BrowserPage);
BENCHMARK(BM_FramebufferCopy);
