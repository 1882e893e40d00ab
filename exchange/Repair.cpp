// How ranges are cut again, in headline order: each range is clipped to the
// word file (a stored number that is not a whole number is rounded, one that
// is not a number at all or negative counts as 0) and to the words after the
// previous headline's range, so that an overlapping or out-of-order range
// loses what an earlier headline already holds; a range left empty, or with
// one end 0, or running backwards, becomes 0 and 0. Words that then belong to
// no headline join the headline with words before them (or, before the first
// such headline, the first one), so that the words stay in file order. Only
// when no headline keeps any word are they given a headline of their own.
#include "exchange/Repair.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "database/DatabaseFiles.h"

namespace morv::exchange {

namespace {

struct Range {
  int first = 0, last = 0;
  bool Empty() const { return first <= 0 || last < first; }
};

std::string RangeText(Range r) { return std::to_string(r.first) + " to " + std::to_string(r.last); }

int WholeNumber(float stored) {
  if (!std::isfinite(stored) || stored < 0) return 0;
  return RecordNumberOf(stored);
}

}  // namespace

namespace {

using Say = std::vector<std::string>&;

// The number of whole records of a file, at most 32,767; what is cut off is said.
size_t WholeRecords(std::string_view file, size_t length, const char* name, const char* records, Say say) {
  size_t whole = file.size() / length;
  if (file.size() % length)
    say.push_back(std::string(name) + ": the partial record of " + std::to_string(file.size() % length) +
                  " bytes at its end dropped");
  if (whole > size_t(kMostRecords)) {
    say.push_back(std::string(name) + ": " + records + " " + std::to_string(kMostRecords + 1) + " to " +
                  std::to_string(whole) + " dropped (a database holds at most 32,767)");
    whole = kMostRecords;
  }
  return whole;
}

// Each headline's stored range, and the range it keeps: clipped to the words
// there are and to those after the previous headline's range.
struct Headlines {
  std::vector<std::string> titles;
  std::vector<Range> stored, cut;
};

Headlines CutRanges(std::string_view headlineFile, size_t count, int words) {
  Headlines h;
  int next = 1;  // the first word no earlier headline holds
  for (size_t i = 0; i < count; ++i) {
    const std::string_view record = headlineFile.substr(i * kHeadlineRecordLength, kHeadlineRecordLength);
    h.titles.emplace_back(WithoutTrailingBlanks(record.substr(0, kTitleFieldLength)));
    const Range s{WholeNumber(DecodeRecordNumber(record.substr(40, 4))),
                  WholeNumber(DecodeRecordNumber(record.substr(44, 4)))};
    h.stored.push_back(s);
    Range r = s;
    if (r.first == 0 || r.last == 0) r = {};
    r.first = std::max(r.first, next);
    r.last = std::min(r.last, words);
    if (r.Empty())
      r = {};
    else
      next = r.last + 1;
    h.cut.push_back(r);
  }
  return h;
}

// Words no range holds join the headline with words before them (before the
// first one, the first). The last headline with words, or -1 for none.
int JoinStrayWords(std::vector<Range>& cut, int words) {
  int previous = -1;
  int expected = 1;
  for (size_t i = 0; i < cut.size(); ++i) {
    if (cut[i].Empty()) continue;
    if (cut[i].first > expected) {
      if (previous >= 0)
        cut[static_cast<size_t>(previous)].last = cut[i].first - 1;
      else
        cut[i].first = 1;
    }
    expected = cut[i].last + 1;
    previous = static_cast<int>(i);
  }
  if (previous >= 0 && expected <= words) cut[static_cast<size_t>(previous)].last = words;
  return previous;
}

// The lessons the cut ranges make, each changed range said.
std::vector<Lesson> LessonsOfRanges(const Headlines& h, const std::vector<WordRecord>& words, Say say) {
  std::vector<Lesson> lessons;
  for (size_t i = 0; i < h.cut.size(); ++i) {
    const Range cut = h.cut[i], was = h.stored[i];
    Lesson l{h.titles[i], {}};
    if (!cut.Empty()) l.words.assign(words.begin() + cut.first - 1, words.begin() + cut.last);
    const bool wasEmpty = was.first == 0 && was.last == 0;
    const std::string name = "headline " + std::to_string(i + 1) + " \"" + h.titles[i] + "\": ";
    if (cut.Empty() && !wasEmpty)
      say.push_back(name + "range " + RangeText(was) + " holds no word of its own; now without words");
    else if (!cut.Empty() && (was.first != cut.first || was.last != cut.last))
      say.push_back(name + (wasEmpty ? "without words" : "range " + RangeText(was)) + " now " + RangeText(cut));
    lessons.push_back(std::move(l));
  }
  return lessons;
}

void DropUndrawable(std::vector<Lesson>& lessons, Say say) {
  int number = 0;
  for (Lesson& l : lessons) {
    std::vector<WordRecord> kept;
    for (WordRecord& w : l.words) {
      ++number;
      if (DrawableWord(w.tibetan))
        kept.push_back(std::move(w));
      else
        say.push_back("word " + std::to_string(number) + " \"" + w.tibetan +
                      "\" dropped: a letter unit the stack table lacks");
    }
    l.words = std::move(kept);
  }
}

}  // namespace

RepairPlan PlanRepair(std::string_view wordFile, std::string_view headlineFile, bool dropUndrawable) {
  RepairPlan plan;
  Say say = plan.changes;
  const size_t wordCount = WholeRecords(wordFile, kWordRecordLength, "word file", "words", say);
  const size_t headlineCount = WholeRecords(headlineFile, kHeadlineRecordLength, "headline file", "headlines", say);
  std::vector<WordRecord> words;
  for (size_t i = 0; i < wordCount; ++i)
    words.push_back(DecodeWord(wordFile.substr(i * kWordRecordLength, kWordRecordLength)));
  const int n = static_cast<int>(words.size());

  Headlines headlines = CutRanges(headlineFile, headlineCount, n);
  const int lastWithWords = JoinStrayWords(headlines.cut, n);
  std::vector<Lesson> lessons = LessonsOfRanges(headlines, words, say);
  if (lastWithWords < 0 && n > 0) {
    lessons.push_back({kRecoveredTitle, words});
    say.push_back("words 1 to " + std::to_string(n) + " belonged to no headline: now under a new headline \"" +
                  kRecoveredTitle + "\"");
    if (lessons.size() > size_t(kMostRecords)) {
      lessons.erase(lessons.begin() + kMostRecords - 1);
      say.push_back("headline " + std::to_string(kMostRecords) + " dropped to make room for it");
    }
  }
  if (dropUndrawable) DropUndrawable(lessons, say);
  plan.after = FromLessons(std::move(lessons));
  return plan;
}

DatabaseEdit PairEdit(const Vocabulary& v) {
  DatabaseEdit edit;
  edit.copy = CopyChange::ReplacePair;
  for (size_t i = 0; i < v.words.size(); ++i)
    edit.writes.push_back({kWordChannel, static_cast<int16_t>(i + 1), EncodeWord(v.words[i])});
  for (size_t i = 0; i < v.headlines.size(); ++i)
    edit.writes.push_back({kHeadlineChannel, static_cast<int16_t>(i + 1), EncodeHeadline(v.headlines[i])});
  return edit;
}

}  // namespace morv::exchange
