// The learner's working folder: where the window program keeps its settings
// file and the learner's databases, wherever it was started from (a desktop
// menu starts it in the home folder itself, a terminal anywhere).
//
// Without a choice it is `morvante` in the home folder; the option
// --workdir or the variable MORVANTE_WORKDIR names another. The folder is
// created on the first start, and the sample database is copied in as a pair
// when neither of its files is there, so a learner's own sample.tib or
// sample.tih is never overwritten or half-matched. With the sample comes a
// settings file naming it, when there is none, so that the first start opens
// the sample. The headless runner and the tests do not use this: they work
// in the current directory.
#pragma once

#include <string>

namespace morv {

// The folder chosen by the option (empty: none given), else by the
// environment's MORVANTE_WORKDIR, else `morvante` in the home folder ($HOME,
// or the account's home when HOME is unset or empty). Empty when no home
// folder can be found either.
std::string ChooseWorkingFolder(const std::string& option);

// The database copied into a new working folder.
inline constexpr const char* kSampleDatabase = "sample";

// The settings file written beside a sample that was just copied in, when
// no file of that name is there (the caller knows its format: the settings
// are the program's, the folder the platform's). An empty name writes none.
struct SampleSettings {
  std::string file;
  std::string bytes;
};

struct WorkingFolderSetUp {
  std::string error;          // empty on success; otherwise why, for a message
  bool created = false;       // the folder did not exist before
  bool sampleCopied = false;  // the sample pair was copied in
};

// Creates the folder (and the folders above it) when missing, makes it the
// current directory and copies the sample pair in when neither file exists,
// with `settings` beside it when no settings file is there.
WorkingFolderSetUp EnterWorkingFolder(const std::string& folder, const SampleSettings& settings = {});

}  // namespace morv
