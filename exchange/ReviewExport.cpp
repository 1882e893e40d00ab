#include "exchange/ReviewExport.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "database/DatabaseFiles.h"
#include "database/ReviewLog.h"
#include "exchange/Table.h"
#include "platform/Platform.h"
#include "script/StackTable.h"
#include "script/Unicode.h"

namespace morv::exchange {

namespace {

std::string WylieOf(const std::string& code, WylieStyle wylie, std::string_view achungMark) {
  return wylie == WylieStyle::Ewts ? EwtsText(code).value_or("") : ProgramWylieText(code, achungMark);
}

}  // namespace

std::string ReviewLogCsv(std::string_view logBytes, WylieStyle wylie, std::string_view achungMark) {
  std::string out = RecordLine({"date", "time", "tibetan", "wylie", "english", "code", "direction", "rating",
                                "rating_name", "seconds"},
                               ',');
  static constexpr const char* kRatings[] = {"", "again", "hard", "good", "easy"};
  // A log answers the same words again and again: each word's script and
  // Wylie, which depend on its code alone, are worked out once.
  std::unordered_map<std::string, std::pair<std::string, std::string>> texts;
  ScanReviewLog(logBytes, [&](const Review& r) {
    const std::string when = LocalTimeText(r.when);  // "YYYY-MM-DD HH:MM"
    auto known = texts.find(r.tibetan);
    if (known == texts.end()) {
      // A code the stack table lacks (a damaged or foreign file) has no script or Wylie.
      const bool drawable = DrawableWord(r.tibetan);
      const UnicodeResult unicode = drawable ? ToUnicode(r.tibetan) : UnicodeResult{};
      known = texts
                  .emplace(r.tibetan, std::pair(unicode.ok ? unicode.text : "",
                                                drawable ? WylieOf(r.tibetan, wylie, achungMark) : ""))
                  .first;
    }
    const auto& [script, wylieText] = known->second;
    // The record's fields go straight into the export.
    size_t field = 0;
    auto put = [&](std::string_view text) {
      if (field++ > 0) out += ',';
      const size_t start = out.size();
      out += text;
      QuoteField(out, start, ',', field == 1);
    };
    const std::string_view day = std::string_view(when).substr(0, 10), time = std::string_view(when).substr(11);
    for (std::string_view text : {day, time, std::string_view(script), std::string_view(wylieText),
                                  std::string_view(r.english), std::string_view(r.tibetan)})
      put(text);
    put(r.side == CardSide::Recognition ? "tibetan-english" : "english-tibetan");
    put(std::to_string(r.grade));
    put(kRatings[r.grade]);
    put(std::to_string(r.durationMs / 1000));
    out += '\n';
  });
  return out;
}

}  // namespace morv::exchange
