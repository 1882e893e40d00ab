// The program in a web page: the working folder from the browser's storage,
// the canvas back-end, and the program run until it ends.
//
// The working folder is ~/morvante of the page's file system, as for the
// window program; the page fills it from IndexedDB before the program starts
// (or, replaying a test, with the test's files alone), and the sample pair is
// copied in, with a settings file naming it, as the window program does. When the program ends the page
// says so; a reload starts it again.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "database/DatabaseFiles.h"
#include "database/ReviewLog.h"
#include "editions/Edition.h"
#include "platform/Cp437.h"
#include "platform/WorkingFolder.h"
#include "platform/web/WebBackend.h"
#include "program/Program.h"
#include "ui/Settings.h"

// clang-format off
EM_ASYNC_JS(int, morv_page_open_folder, (const char* path), {
  return await Module.page.openFolder(UTF8ToString(path));
});
EM_JS(void, morv_page_finish, (const char* why), { Module.page.finish(UTF8ToString(why)); });
EM_JS(int, morv_page_edition, (), { return Module.page.edition(); });
// clang-format on

namespace {
constexpr const char* kFolder = "/home/web_user/morvante";

char* MallocCopy(const std::string& bytes) {
  char* copy = static_cast<char*>(std::malloc(bytes.size() + 1));
  if (copy) std::memcpy(copy, bytes.c_str(), bytes.size() + 1);
  return copy;
}
}  // namespace

// For the page's loading of a database's two files: what `morvante-tool
// check` finds in their bytes, a line each (empty when sound), in UTF-8 with
// a field's bytes shown as the screen shows them. The caller frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* morv_database_problems(const char* words, int wordLength, const char* headlines,
                                                             int headlineLength) {
  std::string report;
  for (const std::string& problem :
       morv::DatabaseProblems(std::string_view(words, wordLength), std::string_view(headlines, headlineLength)))
    report += morv::Cp437ToUtf8(problem) + "\n";
  return MallocCopy(report);
}

// For the page's loading of a review log: what `morvante-tool check` finds
// wrong in it as the log of the database `owner`, a line each, leaving out a
// torn last answer (a kill while it was written, which the program ignores
// too): a log this finds nothing in is loaded (morv_review_log_stored).
extern "C" EMSCRIPTEN_KEEPALIVE char* morv_review_log_problems(const char* log, int length, const char* owner) {
  const std::string_view bytes(log, static_cast<size_t>(length));
  std::string report;
  for (const std::string& problem : morv::ReviewLogBreaches(bytes, owner, morv::TornTail::LeftOut))
    report += morv::Cp437ToUtf8(problem) + "\n";
  return MallocCopy(report);
}

// The log as the page stores it for the database `name`: its header naming
// that database (a name the page shortened is the log's database too), then
// every whole answer, a torn last one left out. Its length in *stored.
extern "C" EMSCRIPTEN_KEEPALIVE char* morv_review_log_stored(const char* log, int length, const char* name,
                                                             int* stored) {
  const std::string_view bytes(log, static_cast<size_t>(length));
  const morv::ReviewLogState state = morv::ScanReviewLog(bytes, {});
  std::string out = morv::EncodeReviewLogHeader(name);
  if (state.wholeRecords > 1)
    out.append(bytes.substr(morv::kReviewRecordLength,
                            static_cast<size_t>(state.wholeRecords - 1) * morv::kReviewRecordLength));
  *stored = static_cast<int>(out.size());
  return MallocCopy(out);
}

// The record length of a database's files, named by the last letter of their
// suffix: 'b' the word file, 'h' the headline file, 'r' the review log (whose
// header is one record too); for the page's size limits and counts.
extern "C" EMSCRIPTEN_KEEPALIVE int morv_record_length(int suffixLetter) {
  switch (suffixLetter) {
    case 'b': return morv::kWordRecordLength;
    case 'h': return morv::kHeadlineRecordLength;
    default: return morv::kReviewRecordLength;
  }
}

int main() {
  using namespace morv;
  // Edition 1.4 unless the page's address asks for 1.3 (one program serves both).
  SetEdition14(morv_page_edition() == 14);
  // The page's system starts with a mask that takes every permission away
  // from the files the program creates with a mode (the sample's copy).
  ::umask(022);
  const bool replay = morv_page_open_folder(kFolder) == 1;
  const std::string error =
      replay ? (::chdir(kFolder) == 0 ? "" : "cannot enter it")
             : EnterWorkingFolder(kFolder, {kSettingsFile, SettingsFileNaming(kSampleDatabase)}).error;
  if (!error.empty()) {
    morv_page_finish(("The working folder could not be opened: " + error + ".").c_str());
    return 2;
  }

  std::string why = "The program has ended.";
  int status = 0;
  {
    WebBackend backend(replay);
    SetBackend(&backend);
    backend.FilesChanged();  // the folder and the sample pair may be new
    // The loop of the window program and the runner: restarts are run
    // again, and every jump ends in RunProgram's Outcome.
    try {
      if (RunToEnd() == Outcome::Fatal) {
        why = "The program stopped after an error it cannot go on from: " + FatalReport() + ".";
        status = 3;
      }
    } catch (const std::exception& e) {
      why = std::string("The program stopped after an error: ") + e.what() + ".";
      status = 3;
    }
    SetBackend(nullptr);
  }
  morv_page_finish(why.c_str());
  return status;
}
