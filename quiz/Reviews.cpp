// Card states, the review queue and the progress figures (quiz/Reviews.h).
//
// The program spreads intervals of three days or more (the scheduler's
// fuzz) by a fraction drawn from the card and its number of answers, so a
// replay of the same log gives the same due days wherever it runs.
#include "quiz/Reviews.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

#include "database/Journal.h"

namespace morv {

namespace {

int64_t DayOf(int64_t seconds) { return (seconds >= 0 ? seconds : seconds - 86399) / 86400; }

// A fraction from 0 up to 1 from the card and its answers so far (FNV-1a).
double FuzzFraction(const std::string& key, int reviews) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
  h = (h ^ static_cast<uint64_t>(reviews)) * 1099511628211ull;
  h ^= h >> 29;
  return static_cast<double>(h >> 11) / 9007199254740992.0;  // 2^53
}

// A headword without its final tsheg or shad (and blanks).
std::string_view Bare(std::string_view w) {
  for (;;) {
    while (!w.empty() && (w.back() == ' ' || w.back() == '\r' || w.back() == '\t')) w.remove_suffix(1);
    if (w.size() >= 3 && (w.substr(w.size() - 3) == "\xE0\xBC\x8B" || w.substr(w.size() - 3) == "\xE0\xBC\x8D"))
      w.remove_suffix(3);
    else
      return w;
  }
}

void PutCardKey(std::string& key, std::string_view tibetan, std::string_view english, CardSide side) {
  key.clear();
  key.reserve(tibetan.size() + english.size() + 2);
  key += static_cast<char>('0' + static_cast<int>(side));
  key += tibetan;
  key += '\n';
  key += english;
}

}  // namespace

std::string CardKey(std::string_view tibetan, std::string_view english, CardSide side) {
  std::string key;
  PutCardKey(key, tibetan, english, side);
  return key;
}

void ReviewHistory::Add(const Review& review) {
  PutCardKey(key_, review.tibetan, review.english, review.side);
  const std::string& key = key_;
  CardState& card = CardFor(key);
  const int64_t day = DayOf(review.when);
  const int64_t elapsed = card.reviews == 0 ? 0 : std::max<int64_t>(0, day - card.lastDay);
  const Scheduled next = scheduler_.Next(card.memory, static_cast<int>(std::min<int64_t>(elapsed, 1000000)),
                                         static_cast<Rating>(review.grade), FuzzFraction(key, card.reviews));
  card.memory = next.memory;
  card.lastDay = std::max(day, card.reviews == 0 ? day : card.lastDay);
  card.dueDay = card.lastDay + next.interval;
  ++card.reviews;
  if (review.grade == 1) ++card.lapses;
  latest_ = std::max(latest_, review.when);
  // A log runs in the order of time, so its answers' day is mostly the last one.
  Day& d = !days_.empty() && days_.rbegin()->first == day ? days_.rbegin()->second : days_[day];
  ++d.answers;
  if (review.grade > 1) ++d.right;
}

void ReviewHistory::Restore(const std::string& key, const CardState& card) { CardFor(key) = card; }

CardState& ReviewHistory::CardFor(const std::string& key) {
  const uint64_t hash = std::hash<std::string_view>{}(key);
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
  Slot& slot = slots_[SlotOf(key, hash)];
  if (slot.entry == 0) {
    entries_.push_back({key, CardState{}});
    slot = {hash, static_cast<uint32_t>(entries_.size())};
  }
  return entries_[slot.entry - 1].state;
}

size_t ReviewHistory::SlotOf(std::string_view key, uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.entry == 0 || (s.hash == hash && entries_[s.entry - 1].key == key)) return i;
  }
}

void ReviewHistory::Grow() {
  std::vector<Slot> old(std::max<size_t>(64, slots_.size() * 2));
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.entry == 0) continue;
    size_t i = s.hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

const CardState* ReviewHistory::Find(std::string_view tibetan, std::string_view english, CardSide side) const {
  if (entries_.empty()) return nullptr;
  const std::string key = CardKey(tibetan, english, side);
  const Slot& slot = slots_[SlotOf(key, std::hash<std::string_view>{}(key))];
  return slot.entry == 0 ? nullptr : &entries_[slot.entry - 1].state;
}

std::vector<StudyWord> DistinctWords(const std::vector<std::pair<int16_t, WordRecord>>& records) {
  std::vector<StudyWord> words;
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& [record, word] : records)
    if (seen.insert({word.tibetan, word.english}).second) words.push_back({record, word.tibetan, word.english});
  return words;
}

std::vector<QueuedCard> ReviewQueue(const ReviewHistory& history, const std::vector<StudyWord>& words, int64_t today,
                                    int newPerDay) {
  std::vector<QueuedCard> due, fresh;
  int newToday = 0;
  for (const StudyWord& w : words)
    for (CardSide side : {CardSide::Recognition, CardSide::Recall}) {
      const CardState* card = history.Find(w.tibetan, w.english, side);
      if (!card) {
        fresh.push_back({w, side, true, today});
      } else {
        if (card->reviews > 0 && card->dueDay <= today) due.push_back({w, side, false, card->dueDay});
        // A card first answered today counts against today's new cards.
        if (card->lastDay == today && card->reviews == 1) ++newToday;
      }
    }
  std::stable_sort(due.begin(), due.end(),
                   [](const QueuedCard& a, const QueuedCard& b) { return a.dueDay < b.dueDay; });
  const size_t room = static_cast<size_t>(std::max(0, newPerDay - newToday));
  if (fresh.size() > room) fresh.resize(room);
  // The new words' recognition cards before their recall cards, so that a
  // word's English is not asked right after it was shown as the answer.
  std::stable_partition(fresh.begin(), fresh.end(),
                        [](const QueuedCard& c) { return c.side == CardSide::Recognition; });
  due.insert(due.end(), fresh.begin(), fresh.end());
  return due;
}

int DueBy(const ReviewHistory& history, const std::vector<StudyWord>& words, int64_t day) {
  int n = 0;
  for (const StudyWord& w : words)
    for (CardSide side : {CardSide::Recognition, CardSide::Recall})
      if (const CardState* card = history.Find(w.tibetan, w.english, side)) n += card->dueDay <= day;
  return n;
}

bool KnownWord(const ReviewHistory& history, const StudyWord& word) {
  for (CardSide side : {CardSide::Recognition, CardSide::Recall}) {
    const CardState* card = history.Find(word.tibetan, word.english, side);
    if (!card || card->memory.stability < kKnownStability) return false;
  }
  return true;
}

ProgressFigures Progress(const ReviewHistory& history, const std::vector<StudyLesson>& lessons, int64_t today) {
  ProgressFigures f;
  std::set<std::pair<std::string, std::string>> counted;  // a word in two lessons counts once in the totals
  for (const StudyLesson& lesson : lessons) {
    LessonProgress lp{lesson.title};
    for (const StudyWord& w : lesson.words) {
      const CardState* cards[2] = {history.Find(w.tibetan, w.english, CardSide::Recognition),
                                   history.Find(w.tibetan, w.english, CardSide::Recall)};
      const bool known = KnownWord(history, w);
      if (known)
        ++lp.known;
      else if (cards[0] || cards[1])
        ++lp.learning;
      else
        ++lp.fresh;
      if (!counted.insert({w.tibetan, w.english}).second) continue;
      if (known) f.knownTibetan.push_back(w.tibetan);
      (known ? f.known : cards[0] || cards[1] ? f.learning : f.fresh) += 1;
      for (int i = 0; i < 2; ++i) {
        const CardState* c = cards[i];
        if (!c) continue;
        f.dueToday += c->dueDay <= today;
        f.dueTomorrow += c->dueDay == today + 1;
        f.dueWeek += c->dueDay > today && c->dueDay <= today + 7;
        if (c->lapses >= kLeechLapses)
          f.leeches.push_back({w, i == 0 ? CardSide::Recognition : CardSide::Recall, c->lapses});
      }
    }
    f.lessons.push_back(lp);
  }
  const auto& days = history.Days();
  if (auto it = days.find(today); it != days.end()) f.answersToday = it->second.answers;
  int run = 0;
  int64_t previous = 0;
  for (const auto& [day, d] : days) {
    if (day > today) break;
    run = run > 0 && day == previous + 1 ? run + 1 : 1;
    previous = day;
    f.bestStreak = std::max(f.bestStreak, run);
    if (day >= today - 29) {
      f.answers30 += d.answers;
      f.right30 += d.right;
    }
  }
  f.streak = run > 0 && previous >= today - 1 ? run : 0;
  return f;
}

Coverage GradedCoverage(std::string_view headwords, const std::vector<std::string>& known) {
  std::set<std::string_view> knownBare;
  for (const std::string& k : known) knownBare.insert(Bare(k));
  std::set<std::string_view> listed;
  Coverage c;
  size_t at = 0;
  while (at < headwords.size()) {
    size_t end = headwords.find('\n', at);
    if (end == std::string_view::npos) end = headwords.size();
    const std::string_view word = Bare(headwords.substr(at, end - at));
    at = end + 1;
    // Tibetan letters are U+0F00 to U+0FFF: three bytes from E0 BC to E0 BF.
    if (word.size() < 3 || static_cast<unsigned char>(word[0]) != 0xE0 || static_cast<unsigned char>(word[1]) < 0xBC)
      continue;
    if (!listed.insert(word).second) continue;  // a headword the list gives twice is one word
    ++c.total;
    c.known += knownBare.count(word) > 0;
  }
  return c;
}

// ---- The saved state of the cards -------------------------------------------

namespace {

constexpr char kStateMagic[] = "MORVRST1";
constexpr size_t kStateHeader = 28;
// A saved state is written when a reading replayed this many answers or more.
constexpr int kSaveAfter = 1000;

void Put(std::string& s, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint64_t Get(std::string_view s, size_t& at, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint64_t(static_cast<unsigned char>(s[at + static_cast<size_t>(i)])) << (8 * i);
  at += static_cast<size_t>(bytes);
  return v;
}
void PutDouble(std::string& s, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  Put(s, bits, 8);
}
double GetDouble(std::string_view s, size_t& at) {
  const uint64_t bits = Get(s, at, 8);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

}  // namespace

std::string EncodeReviewState(const ReviewHistory& history, const ReviewLogPlace& place) {
  std::string body;
  history.ForEachCard([&](const std::string& key, const CardState& c) {
    Put(body, key.size(), 2);
    body += key;
    PutDouble(body, c.memory.stability);
    PutDouble(body, c.memory.difficulty);
    Put(body, static_cast<uint64_t>(c.lastDay), 8);
    Put(body, static_cast<uint64_t>(c.dueDay), 8);
    Put(body, static_cast<uint32_t>(c.reviews), 4);
    Put(body, static_cast<uint32_t>(c.lapses), 4);
  });
  for (const auto& [day, d] : history.Days()) {
    Put(body, static_cast<uint64_t>(day), 8);
    Put(body, static_cast<uint32_t>(d.answers), 4);
    Put(body, static_cast<uint32_t>(d.right), 4);
  }
  std::string out(kStateMagic, 8);
  Put(out, static_cast<uint32_t>(place.records), 4);
  Put(out, place.lastCrc, 4);
  Put(out, history.CardCount(), 4);
  Put(out, history.Days().size(), 4);
  Put(out, Crc32(body), 4);
  return out + body;
}

bool DecodeReviewState(std::string_view bytes, ReviewHistory& history, ReviewLogPlace& place) {
  if (bytes.size() < kStateHeader || bytes.substr(0, 8) != std::string_view(kStateMagic, 8)) return false;
  size_t at = 8;
  ReviewLogPlace p;
  p.records = static_cast<int>(Get(bytes, at, 4));
  p.lastCrc = static_cast<uint32_t>(Get(bytes, at, 4));
  const uint64_t cards = Get(bytes, at, 4), days = Get(bytes, at, 4);
  if (Get(bytes, at, 4) != Crc32(bytes.substr(kStateHeader))) return false;
  ReviewHistory h;
  for (uint64_t i = 0; i < cards; ++i) {
    if (at + 2 > bytes.size()) return false;
    const size_t length = Get(bytes, at, 2);
    if (at + length + 48 > bytes.size()) return false;
    const std::string key(bytes.substr(at, length));
    at += length;
    CardState c;
    c.memory.stability = GetDouble(bytes, at);
    c.memory.difficulty = GetDouble(bytes, at);
    c.lastDay = static_cast<int64_t>(Get(bytes, at, 8));
    c.dueDay = static_cast<int64_t>(Get(bytes, at, 8));
    c.reviews = static_cast<int>(Get(bytes, at, 4));
    c.lapses = static_cast<int>(Get(bytes, at, 4));
    h.Restore(key, c);
  }
  for (uint64_t i = 0; i < days; ++i) {
    if (at + 16 > bytes.size()) return false;
    const int64_t day = static_cast<int64_t>(Get(bytes, at, 8));
    ReviewHistory::Day d;
    d.answers = static_cast<int>(Get(bytes, at, 4));
    d.right = static_cast<int>(Get(bytes, at, 4));
    h.RestoreDay(day, d);
  }
  if (at != bytes.size()) return false;
  history = std::move(h);
  place = p;
  return true;
}

ReviewHistory LoadReviewHistory(const std::string& wordFileName, int64_t now, ReviewLogNotes& notes) {
  ReviewHistory history;
  ReviewLogPlace place;
  if (const auto saved = ReadReviewState(wordFileName)) DecodeReviewState(*saved, history, place);
  bool started = false;
  int replayed = 0;
  notes = LoadReviewLog(
      wordFileName, now,
      [&](const Review& r) {
        if (!started) {
          started = true;
          if (!place.resumed) history = ReviewHistory{};
        }
        history.Add(r);
        ++replayed;
      },
      &place);
  if (!started && !place.resumed) history = ReviewHistory{};
  if (place.records > 1 && replayed >= kSaveAfter) WriteReviewState(wordFileName, EncodeReviewState(history, place));
  return history;
}

}  // namespace morv
