// The platform layer: the screen, keyboard, file, clock and random services
// every other part of the program uses, under the names the program has always
// used for them. All of it works on one emulated console kept in memory
// (Console.h); a Backend (Backend.h) only presents that memory and supplies
// keys, the bell and the time of day.
//
// Every operation that fails hands its code to RecoverFromError (Recovery.h)
// instead of returning normally. The recovery either asks for the operation to
// be repeated (the operation loops), lets it return as not done, or throws an
// Unwind naming the place the program continues at.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Backend.h"

namespace morv {

// ---- Screen ----------------------------------------------------------------
void SetGraphicsScreen();
void SetTextScreen();
// A background of -1 keeps the current one.
void SetColour(int foreground, int background = -1);
// Either coordinate may be omitted (std::nullopt keeps it); out of range is code 5.
void MoveCursor(std::optional<int> row, std::optional<int> column);
void HideCursor();
int CursorRow();
int CursorColumn();
void PrintText(std::string_view text, bool lineBreak);
void ClearScreen();
void SetTextWindow(int top, int bottom);
void ResetTextWindow();
void ClearTextWindow();
void SetGraphicsViewport(int x1, int y1, int x2, int y2, int borderColour);
void DrawCommands(std::string_view drawString);
void ShowTextFile(const std::string& name);
void RingBell();

// ---- Keyboard --------------------------------------------------------------
// Empty when no key waits; one character for a key with a character code; the
// byte 0 followed by the scan code for an extended key.
std::string PollKey();

// ---- Record files on channels ---------------------------------------------
void OpenRecordFile(const std::string& name, int channel, int recordLength);
// Returns the record's L bytes; bytes beyond the end of the file read as 0.
// A failed read returns L zero bytes.
std::string ReadRecord(int channel, int record);
// The same read into the caller's buffer: `out` receives the record's first
// out.size() bytes, zeros past its L bytes (all zeros after a failed read).
void ReadRecordInto(int channel, int record, std::span<char> out);
// Writes the buffer followed by zero bytes up to L.
void WriteRecord(int channel, int record, std::string_view buffer);
// Records first to first + count - 1 in one read: count x L bytes, those past
// the end of the file 0 (all 0 after a failed read).
std::string ReadRecords(int channel, int first, int count);
// Whole records (bytes.size() a multiple of L) written from record `first` on
// in one write.
void WriteRecords(int channel, int first, std::string_view bytes);
int32_t FileLength(int channel);
// Cuts the channel's file to its first `records` records (a file already
// that short is left as it is).
void CutFile(int channel, int records);
void CloseFile(int channel);
void CloseAllFiles();
bool ChannelOpen(int channel);
// A number for what reads of the channel answer now: it is never 0 and never
// the same again once the channel is opened anew or its file written or cut
// through any channel, so that a caller may keep what it read under it. 0
// while reads are not answered from the file's copy in memory (the channel is
// not open, the file is too large or not read yet) or while faults may be
// injected (Backend::FaultsArmed): then every read must be made.
uint64_t ChannelVersion(int channel);
void DeleteFile(const std::string& name);
void RenameFile(const std::string& oldName, const std::string& newName);
// Forces the data of an open channel to the disk (used before a copy replaces
// the file it was made from).
void SyncFile(int channel);
// Forces the folder holding `fileName` to the disk, so that a name just made
// or changed in it survives a crash of the system.
void SyncFolderOf(const std::string& fileName);
// False when the channel's file may only be read (see OpenRecordFile).
bool ChannelWritable(int channel);
// Fails with 70 (permission denied) when the channel's file may only be read:
// an edit asks this of every file it will change before it changes any.
void RequireWritable(int channel);

// What a name stands for, found without opening or creating anything. A
// missing file (or folder on the way) is no error; a name the system rejects
// fails with its code.
struct FileFacts {
  bool exists = false;         // the name leads to something (through any links)
  bool regular = false;        // ... and that is a file
  bool link = false;           // the name itself is a symbolic link
  bool folderMissing = false;  // nothing there, and not even its folder
  int64_t size = 0;
};
FileFacts InspectFile(const std::string& name);

// ---- Numbers and time (the random generator is platform/Random.h) -----------
std::string NumberText(int16_t n);
std::string TimeOfDayText();

// The local date (edition 1.4's reviews are scheduled in days) and the local
// time as seconds since 1970-01-01 00:00 of the local calendar, a count
// without time zones in which every day has 86400 seconds.
CivilDate Today();
int64_t DayNumber(const CivilDate& date);  // days since 1970-01-01
CivilDate DateOfDayNumber(int64_t days);
int64_t LocalSecondsNow();
std::string DateText(const CivilDate& date);  // "2026-01-05"
std::string LocalTimeText(int64_t seconds);   // "2026-01-05 14:03"
// A date written YYYY-MM-DD that the calendar has; nothing otherwise.
std::optional<CivilDate> ParseDate(std::string_view text);

}  // namespace morv
