// The review log: every answer of edition 1.4's quiz, appended to a file
// beside the database's two (NAME.tir for NAME.tib), never rewritten in
// place. docs/DATABASE.md describes it byte for byte.
//
// A card is a word's content and a side: its Tibetan code and English, asked
// Tibetan to English (recognition) or English to Tibetan (recall). Records
// carry that content, not a record number, so the history of a word survives
// every insertion, deletion, import and repair of the database, and each
// record is whole on its own: a torn last record (a kill while it was
// written) fails its checksum and is ignored, and the next answer is written
// over it.
//
// A log that fails otherwise (a damaged record before the last, a header
// that is not this log's, one that names another database) is never a reason
// the database will not open: it is set aside under a free name
// (NAME.tir.bad, NAME.tir.ba1 ...), its sound answers are copied into a new
// log, and the caller is told in one sentence.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

inline constexpr int kReviewRecordLength = 160;

enum class CardSide : uint8_t { Recognition = 1, Recall = 2 };

struct Review {
  std::string tibetan, english;  // the word's fields, trailing blanks removed
  CardSide side = CardSide::Recognition;
  int64_t when = 0;  // local time in seconds since 1970-01-01 00:00 (platform/Platform.h LocalSeconds)
  int grade = 0;     // 1 again, 2 hard, 3 good, 4 easy
  uint32_t durationMs = 0;
};

// ---- The bytes (pure) -----------------------------------------------------------
// NAME.tir for the word file NAME.tib.
std::string ReviewLogName(const std::string& wordFileName);
// The database a log belongs to, as its header names it: the word file's
// name without its folder and extension.
std::string ReviewLogOwner(const std::string& wordFileName);
std::string EncodeReviewLogHeader(std::string_view owner);
std::string EncodeReview(const Review& review);
// Nothing when the record fails its checksum or holds no answer.
std::optional<Review> DecodeReview(std::string_view record);
// The same into `out`, whose strings keep their room from one record to the
// next (a replay of a long log allocates nothing a record); false, and `out`
// unspecified, where DecodeReview gives nothing.
bool DecodeReviewInto(std::string_view record, Review& out);

// What reading a log found, apart from its answers.
struct ReviewLogState {
  bool exists = false;
  std::string owner;            // the database the header names
  bool headerBad = false;       // record 1 is not a review log's header
  bool tornTail = false;        // the last record is cut short or fails its check
  std::vector<int> badRecords;  // records before the last that fail their check
  int wholeRecords = 0;         // the next answer is written as record wholeRecords + 1
  int64_t latest = 0;           // the latest time of a sound answer
  bool Damaged() const { return headerBad || !badRecords.empty(); }
};

// Reads the bytes of a whole log: each sound answer to `each`, in order.
ReviewLogState ScanReviewLog(std::string_view bytes, const std::function<void(const Review&)>& each);

// ---- The log beside the loaded database -------------------------------------------
// What the caller shows the learner: empty, or one sentence each.
struct ReviewLogNotes {
  std::vector<std::string> lines;
  bool answerLost = false;  // the disk did not take the answer (lines say so)
};

// A place in a log: its records up to `records` (the header counted) are
// sound and the last of them has the checksum `lastCrc`. A saved state of
// the cards (quiz/Reviews.h) names the place it covers.
struct ReviewLogPlace {
  int records = 0;
  uint32_t lastCrc = 0;
  bool resumed = false;  // the reading went on from this place
};

// Reads the log of the word file `wordFileName` (a missing log is an empty
// one), each sound answer to `each`. A damaged log or one of another
// database is set aside and its sound answers copied into a new log; answers
// dated after `now` are kept and reported. Returns the notes for the learner.
//
// With `place`: when the log still holds that place (as many records, the
// last with that checksum), only the answers after it are read, and
// `resumed` is set before the first call of `each`; otherwise every answer
// is. Either way `place` then names where the reading ended (records 0 when
// the log was set aside or is missing).
ReviewLogNotes LoadReviewLog(const std::string& wordFileName, int64_t now,
                             const std::function<void(const Review&)>& each, ReviewLogPlace* place = nullptr);

// The saved state of the cards beside the log (NAME.tis; its bytes are the
// quiz's, quiz/Reviews.h): read whole, nothing when there is none; written
// through a copy renamed over it. It is only a shortcut: a state that does
// not match its log is not used, and deleting it loses nothing.
std::string ReviewStateName(const std::string& wordFileName);
std::optional<std::string> ReadReviewState(const std::string& wordFileName);
void WriteReviewState(const std::string& wordFileName, const std::string& bytes);

// Appends one answer to the log of `wordFileName`, made with its header when
// missing, and forces it to the disk before returning; an answer dated
// before the log's latest is kept and reported (a clock set back).
// `latestSeen` is the latest time the caller's reading found; it is updated.
// The log stays open for the next answer until CloseReviewLog (the end of a
// quiz; LoadReviewLog closes it too).
ReviewLogNotes AppendReview(const std::string& wordFileName, const Review& review, int64_t& latestSeen);
void CloseReviewLog();

// The reasons a log breaks its rules, one sentence each, for `morvante-tool
// check`; empty for a sound or missing log. Only reads. A torn last answer
// (what a kill while it was written leaves, and the program ignores) is one
// of them unless `torn` leaves it out.
enum class TornTail { Named, LeftOut };
std::vector<std::string> ReviewLogBreaches(std::string_view logBytes, const std::string& owner,
                                           TornTail torn = TornTail::Named);
// The log as `repair` writes it: this database's header and every sound
// answer of `logBytes` in order; none when the log names another database.
std::string SoundReviewLog(std::string_view logBytes, const std::string& owner);

}  // namespace morv
