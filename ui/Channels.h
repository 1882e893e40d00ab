// Every channel the program opens, in one place so that no two purposes
// share one. A channel is the number a record file is open on (platform/
// Platform.h); the shipped files stay open on theirs for the whole run.
#pragma once

namespace morv {

// The loaded database and the files of its one-step edits.
inline constexpr int kWordChannel = 1;
inline constexpr int kWordCopyChannel = 2;
inline constexpr int kHeadlineChannel = 3;
inline constexpr int kHeadlineCopyChannel = 4;
inline constexpr int kJournalChannel = 6;
inline constexpr int kProbeChannel = 10;
// Edition 1.4's review log beside the database, and the new log that
// replaces a damaged one; each open only while it is read or written.
inline constexpr int kReviewLogChannel = 11;
inline constexpr int kReviewCopyChannel = 5;

// The shipped files, opened at start-up.
inline constexpr int kGlyphChannel = 7;       // lista.ord, a glyph record per stack
inline constexpr int kStrokeChannel = 9;      // mainfont.ord, the drawing strokes
inline constexpr int kChartPageChannel = 12;  // assist.ord
inline constexpr int kChartSlotChannel = 13;  // slide.ord

// The settings file, open only while it is read or written.
inline constexpr int kSettingsChannel = 8;

}  // namespace morv
