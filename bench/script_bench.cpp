// The script engine over a realistic word list: the syllables of the Tibetan
// hunspell dictionary (tests/data/hunspell-bo-syllables.txt) that the
// analysis accepts, converted to the romanized code and joined two by two
// into words, as a learner's vocabulary has them. The analysis reads its
// onsets from a glyph file on channel 7, as in the program.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input/Analysis.h"
#include "platform/Platform.h"
#include "script/StackTable.h"
#include "script/Unicode.h"
#include "ui/ProgramState.h"
#include "unit/script_glyph_fixture.h"

namespace {

struct WordList {
  std::vector<std::string> words;
  int64_t syllables = 0;
};

const WordList& Words() {
  static const WordList list = [] {
    WordList l;
    const std::string glyphs = (std::filesystem::temp_directory_path() / "morvante-bench-lista.ord").string();
    morv::test::OpenGlyphFixture(glyphs);
    const auto source = std::filesystem::path(__FILE__).parent_path().parent_path();
    std::ifstream in(source / "tests/data/hunspell-bo-syllables.txt");
    std::string pending;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      const morv::UnicodeResult code = morv::FromUnicode(line);
      if (!code.ok) continue;
      const morv::AnalysisResult analysis = morv::AnalyseWord(code.text, morv::AnalysisContext::QuizQuestion);
      if (!analysis.passed) continue;
      ++l.syllables;
      if (pending.empty()) {
        pending = analysis.normalizedCode;
      } else {
        l.words.push_back(pending + "'" + analysis.normalizedCode);
        pending.clear();
      }
    }
    if (!pending.empty()) l.words.push_back(pending);
    return l;
  }();
  return list;
}

// One pass over the list, kept out of line so that a profiler can count its
// instructions alone (valgrind --tool=callgrind --toggle-collect='*AnalyseAll*').
[[gnu::noinline]] void AnalyseAll(const WordList& list) {
  for (const std::string& w : list.words)
    benchmark::DoNotOptimize(morv::AnalyseWord(w, morv::AnalysisContext::QuizQuestion));
}

[[gnu::noinline]] void WylieAll(const WordList& list) {
  for (const std::string& w : list.words) benchmark::DoNotOptimize(morv::WylieText(w, "'"));
}

void BM_AnalyseWord(benchmark::State& state) {
  const WordList& list = Words();
  for (auto _ : state) AnalyseAll(list);
  state.SetItemsProcessed(state.iterations() * list.syllables);
  state.SetLabel("items = syllables");
}

void BM_WylieText(benchmark::State& state) {
  const WordList& list = Words();
  for (auto _ : state) WylieAll(list);
  state.SetItemsProcessed(state.iterations() * list.syllables);
  state.SetLabel("items = syllables");
}

BENCHMARK(BM_AnalyseWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WylieText)->Unit(benchmark::kMillisecond);

}  // namespace
