// `morvante-tool repair NAME [--drop-undrawable]`: a damaged database made
// sound again (exchange/Repair.h says how the ranges are cut again). What an
// interrupted edit left is first finished or taken back, as the program does
// when it opens a database. The original pair is kept as NAME.bak.tib and
// NAME.bak.tih (a pair an earlier repair kept is never written over); every
// change is printed; the new files pass `check`. A review log that breaks its
// rules is rewritten with its sound answers (none when it names another
// database), the original kept as NAME.bak.tir.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/tool/ScriptToolText.h"
#include "app/tool/Tool.h"
#include "app/tool/ToolSession.h"
#include "database/DatabaseLock.h"
#include "database/Journal.h"
#include "database/ReviewLog.h"
#include "exchange/FieldText.h"
#include "exchange/Repair.h"
#include "platform/Platform.h"
#include "ui/ProgramState.h"

namespace morv::tool {
namespace {

// Writes `bytes` to `path` and forces them to the disk; false with the reason.
bool WriteForced(const std::string& path, const std::string& bytes, std::string& why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  if (!ok) why = path + ": " + std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return ok;
}

// A file replaced whole: written beside it, forced to the disk and renamed
// over it in one step, its folder forced too. The copy is not the database's
// temporary copy NAME.tit, which an interrupted edit may still need.
bool Replace(const std::string& path, const std::string& bytes, std::string& why) {
  const std::string copy = path + ".new";
  std::error_code ec;
  std::filesystem::remove(copy, ec);
  if (!WriteForced(copy, bytes, why)) return false;
  if (std::rename(copy.c_str(), path.c_str()) != 0) {
    why = path + ": " + std::strerror(errno);
    return false;
  }
  SyncFolderOf(path);
  return true;
}

// Both files read; false, with a message, when one exists but cannot be
// read (a file that cannot be read is never taken for a missing one).
bool ReadPair(const std::string& base, std::string& words, std::string& headlines, bool& haveWords,
              bool& haveHeadlines) {
  std::string wordWhy, headlineWhy;
  const FileRead w = ReadWholeFile(base + ".tib", words, wordWhy);
  const FileRead h = ReadWholeFile(base + ".tih", headlines, headlineWhy);
  haveWords = w == FileRead::Read;
  haveHeadlines = h == FileRead::Read;
  if (w == FileRead::Failed) std::fprintf(stderr, "repair: %s; nothing changed\n", wordWhy.c_str());
  if (h == FileRead::Failed) std::fprintf(stderr, "repair: %s; nothing changed\n", headlineWhy.c_str());
  return w != FileRead::Failed && h != FileRead::Failed;
}

// What an interrupted edit left finished or taken back, as the program does
// on opening, and the pair read again; false, with a message, when a file
// cannot be read then.
bool FinishLeftovers(const std::string& base, const std::vector<std::string>& leftovers, std::string& words,
                     std::string& headlines, bool& haveWords, bool& haveHeadlines) {
  FinishOrUndoEdit(base + ".tib", base + ".tih");
  CloseAllFiles();
  for (const std::string& name : leftovers)
    std::printf("%s: left by an interrupted edit, finished or taken back as the program does on opening\n",
                name.c_str());
  return ReadPair(base, words, headlines, haveWords, haveHeadlines);
}

// The original pair kept as NAME.bak.tib and NAME.bak.tih, forced to the
// disk; false, with a message, when it cannot be. An earlier repair's
// originals are never written over: they may hold what that repair dropped.
bool KeepOriginals(const std::string& base, const std::string& words, const std::string& headlines) {
  if (Exists(base + ".bak.tib") || Exists(base + ".bak.tih")) {
    std::fprintf(stderr, "repair: %s.bak.tib or %s.bak.tih is there from an earlier repair; move it away first\n",
                 base.c_str(), base.c_str());
    return false;
  }
  std::string why;
  if (!WriteForced(base + ".bak.tib", words, why) || !WriteForced(base + ".bak.tih", headlines, why)) {
    std::fprintf(stderr, "repair: cannot keep the original pair: %s; nothing changed\n", why.c_str());
    return false;
  }
  SyncFolderOf(base + ".bak.tib");  // their names too, before anything else changes
  return true;
}

// Words the stack table lacks stay unless the learner asks to drop them;
// `check` goes on naming them.
void NoteUndrawable(const exchange::Vocabulary& v, bool dropped) {
  if (dropped) return;
  int count = 0;
  for (const WordRecord& w : v.words) count += !DrawableWord(w.tibetan);
  if (count > 0)
    std::printf(
        "kept as they are, with a letter unit the stack table lacks: %s "
        "(--drop-undrawable drops them; `check` names them)\n",
        exchange::Counted(count, "word").c_str());
}

// The review log beside the database, when it breaks its rules: 0 when it
// is sound or was rewritten, 1 when it could not be.
int RepairReviewLog(const std::string& base) {
  const std::string name = ReviewLogName(base + ".tib"), owner = ReviewLogOwner(base + ".tib");
  std::string log, why;
  const FileRead read = ReadWholeFile(name, log, why);
  if (read == FileRead::Missing) return 0;
  if (read != FileRead::Read) {
    // Never taken for no log: its answers may be all there is of them.
    std::fprintf(stderr, "repair: %s\n", why.c_str());
    return 1;
  }
  const std::vector<std::string> breaches = ReviewLogBreaches(log, owner);
  if (breaches.empty()) return 0;
  const std::string kept = base + ".bak.tir";
  if (Exists(kept)) {
    std::fprintf(stderr, "repair: %s is there from an earlier repair; move it away first\n", kept.c_str());
    return 1;
  }
  const std::string sound = SoundReviewLog(log, owner);
  if (!WriteForced(kept, log, why) || !Replace(name, sound, why)) {
    std::fprintf(stderr, "repair: %s\n", why.c_str());
    return 1;
  }
  for (const std::string& b : breaches) std::printf("%s: %s\n", name.c_str(), b.c_str());
  std::printf("%s: rewritten with %s; the original is kept as %s\n", name.c_str(),
              exchange::Counted(static_cast<long long>(sound.size() / kReviewRecordLength - 1), "answer").c_str(),
              kept.c_str());
  return 0;
}

int Repair(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  const bool drop = TakeFlag(args, "--drop-undrawable");
  if (args.size() != 1) {
    return UsageError("repair", args);
  }
  if (const std::string refusal = DatabaseNameRefusal(args[0]); !refusal.empty()) {
    std::fprintf(stderr, "repair: %s\n", refusal.c_str());
    return 2;
  }
  const std::string base = DatabaseBase(args[0]);
  const std::string wordFile = base + ".tib", headlineFile = base + ".tih";
  ToolSession session;
  if (!LockDatabase(base)) {
    std::fprintf(stderr, "repair: %s\n", BusyMessage(base, LockRefusedBy()).c_str());
    return 1;
  }
  std::string words, headlines;
  bool haveWords = false, haveHeadlines = false;
  if (!ReadPair(base, words, headlines, haveWords, haveHeadlines)) return 1;
  if (!haveWords && !haveHeadlines) {
    std::fprintf(stderr, "repair: no database %s (%s and %s) %s\n", base.c_str(), wordFile.c_str(),
                 headlineFile.c_str(), DatabasePlaces(args[0]).c_str());
    return 1;
  }
  if (RepairReviewLog(base) != 0) return 1;
  const std::vector<std::string> leftovers = LeftoversOfEdit(wordFile, headlineFile);
  const exchange::RepairPlan first = exchange::PlanRepair(words, headlines, drop);
  if (first.changes.empty() && leftovers.empty() && haveWords && haveHeadlines) {
    std::printf("%s: its ranges are sound, nothing to repair\n", base.c_str());
    NoteUndrawable(first.after, drop);
    return 0;
  }
  if (!KeepOriginals(base, words, headlines)) return 1;
  if (!leftovers.empty() && !FinishLeftovers(base, leftovers, words, headlines, haveWords, haveHeadlines)) return 1;
  if (!haveWords) std::printf("%s: missing, made from the headlines alone\n", wordFile.c_str());
  if (!haveHeadlines) std::printf("%s: missing, made anew\n", headlineFile.c_str());
  const exchange::RepairPlan plan = exchange::PlanRepair(words, headlines, drop);
  for (const std::string& c : plan.changes) std::printf("%s\n", c.c_str());

  // The new pair replaces the old in one edit, through the files (and links)
  // as they are.
  const EditOutcome outcome = ReplaceDatabase(base, plan.after);
  if (outcome != EditOutcome::Done) {
    std::fprintf(stderr, "repair: error %d writing %s; %s; the original pair is also in %s.bak.tib and %s.bak.tih\n",
                 TheGlobals().LastFileError, base.c_str(),
                 outcome == EditOutcome::Pending ? "the next opening finishes the repair" : "it is as it was",
                 base.c_str(), base.c_str());
    return 1;
  }
  std::printf("%s: sound, %s under %s; the original pair is kept as %s.bak.tib and %s.bak.tih\n", base.c_str(),
              exchange::Counted(static_cast<long long>(plan.after.words.size()), "word").c_str(),
              exchange::Counted(static_cast<long long>(plan.after.headlines.size()), "headline").c_str(), base.c_str(),
              base.c_str());
  NoteUndrawable(plan.after, drop);
  return 0;
}

}  // namespace

MORV_TOOL_COMMAND(repair, "repair", "NAME [--drop-undrawable]   make a damaged database sound again", Repair);

}  // namespace morv::tool
