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

#include <cmath>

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

RepairPlan PlanRepair(std::string_view wordFile, std::string_view headlineFile, bool dropUndrawable) {
  RepairPlan plan;
  auto say = [&](std::string text) { plan.changes.push_back(std::move(text)); };

  // Whole records only, at most 32,767 of each.
  std::vector<WordRecord> words;
  size_t wholeWords = wordFile.size() / kWordRecordLength;
  if (wordFile.size() % kWordRecordLength)
    say("word file: the partial record of " + std::to_string(wordFile.size() % kWordRecordLength) +
        " bytes at its end dropped");
  if (wholeWords > size_t(kMostRecords)) {
    say("word file: words " + std::to_string(kMostRecords + 1) + " to " + std::to_string(wholeWords) +
        " dropped (a database holds at most 32,767)");
    wholeWords = kMostRecords;
  }
  for (size_t i = 0; i < wholeWords; ++i) words.push_back(DecodeWord(wordFile.substr(i * kWordRecordLength, kWordRecordLength)));
  size_t wholeHeadlines = headlineFile.size() / kHeadlineRecordLength;
  if (headlineFile.size() % kHeadlineRecordLength)
    say("headline file: the partial record of " + std::to_string(headlineFile.size() % kHeadlineRecordLength) +
        " bytes at its end dropped");
  if (wholeHeadlines > size_t(kMostRecords)) {
    say("headline file: headlines " + std::to_string(kMostRecords + 1) + " to " + std::to_string(wholeHeadlines) +
        " dropped (a database holds at most 32,767)");
    wholeHeadlines = kMostRecords;
  }

  const int n = static_cast<int>(words.size());
  std::vector<std::string> titles;
  std::vector<Range> stored, cut;
  int next = 1;  // the first word no earlier headline holds
  for (size_t i = 0; i < wholeHeadlines; ++i) {
    const std::string_view record = headlineFile.substr(i * kHeadlineRecordLength, kHeadlineRecordLength);
    titles.emplace_back(WithoutTrailingBlanks(record.substr(0, kTitleFieldLength)));
    const Range s{WholeNumber(DecodeRecordNumber(record.substr(40, 4))),
                  WholeNumber(DecodeRecordNumber(record.substr(44, 4)))};
    stored.push_back(s);
    Range r = s;
    if (r.first == 0 || r.last == 0) r = {};
    r.first = std::max(r.first, next);
    r.last = std::min(r.last, n);
    if (r.Empty()) r = {};
    else next = r.last + 1;
    cut.push_back(r);
  }
  // Words no range holds join their neighbours.
  int previous = -1;  // the last headline with words so far
  int expected = 1;
  for (size_t i = 0; i < cut.size(); ++i) {
    if (cut[i].Empty()) continue;
    if (cut[i].first > expected) {
      if (previous >= 0) cut[static_cast<size_t>(previous)].last = cut[i].first - 1;
      else cut[i].first = 1;
    }
    expected = cut[i].last + 1;
    previous = static_cast<int>(i);
  }
  if (previous >= 0 && expected <= n) cut[static_cast<size_t>(previous)].last = n;

  std::vector<Lesson> lessons;
  for (size_t i = 0; i < cut.size(); ++i) {
    Lesson l{titles[i], {}};
    if (!cut[i].Empty())
      l.words.assign(words.begin() + cut[i].first - 1, words.begin() + cut[i].last);
    const Range was = stored[i];
    const bool wasEmpty = was.first == 0 && was.last == 0;
    const std::string name = "headline " + std::to_string(i + 1) + " \"" + titles[i] + "\": ";
    if (cut[i].Empty() && !wasEmpty)
      say(name + "range " + RangeText(was) + " holds no word of its own; now without words");
    else if (!cut[i].Empty() && (was.first != cut[i].first || was.last != cut[i].last))
      say(name + (wasEmpty ? "without words" : "range " + RangeText(was)) + " now " + RangeText(cut[i]));
    lessons.push_back(std::move(l));
  }
  if (previous < 0 && n > 0) {
    lessons.push_back({kRecoveredTitle, words});
    say("words 1 to " + std::to_string(n) + " belonged to no headline: now under a new headline \"" +
        kRecoveredTitle + "\"");
    if (lessons.size() > size_t(kMostRecords)) {
      lessons.erase(lessons.begin() + kMostRecords - 1);
      say("headline " + std::to_string(kMostRecords) + " dropped to make room for it");
    }
  }
  if (dropUndrawable) {
    int number = 0;
    for (Lesson& l : lessons) {
      std::vector<WordRecord> kept;
      for (WordRecord& w : l.words) {
        ++number;
        if (DrawableWord(w.tibetan)) kept.push_back(std::move(w));
        else say("word " + std::to_string(number) + " \"" + w.tibetan + "\" dropped: a letter unit the stack table lacks");
      }
      l.words = std::move(kept);
    }
  }
  plan.after = FromLessons(lessons);
  return plan;
}

}  // namespace morv::exchange
