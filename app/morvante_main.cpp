// The learner's program: opens the window and runs the program until it ends.
//
// Every edition shares this file; the edition comes from the core library the
// executable links (morvante: 1.3, morvante12: 1.2), and morvante14 runs the
// 1.3 library as edition 1.4 (MORVANTE_MAIN_EDITION14, from the build). Before the window opens
// the program enters its working folder (platform/WorkingFolder.h), so that a
// start from a desktop menu, from a terminal anywhere and from scripts/run.sh
// all keep the learner's files in one place. A restart of the program
// runs start-up again with all program state rebuilt. The program ends when
// the learner leaves it, when the window is closed (the window back-end throws
// Unwind{Exit} from its key poll), or on a fatal error, reported on standard
// error with exit status 3.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "editions/Edition.h"
#include "program/Program.h"
#include "platform/WorkingFolder.h"
#include "platform/sdl/SdlBackend.h"

namespace {

void Usage(FILE* to, const char* program) {
  std::fprintf(to,
               "usage: %s [--workdir FOLDER]\n"
               "Keeps the settings and the databases in FOLDER, else in $MORVANTE_WORKDIR,\n"
               "else in ~/morvante (created on the first start, with the sample database).\n",
               program);
}

// The working folder the command line names (empty: none), or nullopt after
// --help, --version or a bad command line, with the status to end with.
std::optional<std::string> WorkingFolderOption(int argc, char** argv, int& status) {
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
      Usage(stdout, argv[0]);
      status = 0;
      return std::nullopt;
    }
    if (!std::strcmp(arg, "--version")) {
      std::printf("Morvante %s\n", morv::EditionText());
      status = 0;
      return std::nullopt;
    }
    if (!std::strcmp(arg, "--workdir") && i + 1 < argc && *argv[i + 1]) {
      folder = argv[++i];
    } else if (!std::strncmp(arg, "--workdir=", 10) && arg[10]) {
      folder = arg + 10;
    } else {
      Usage(stderr, argv[0]);
      status = 2;
      return std::nullopt;
    }
  }
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace morv;
  SetEdition14(MORVANTE_MAIN_EDITION14);
  int status = 0;
  const auto option = WorkingFolderOption(argc, argv, status);
  if (!option) return status;
  const std::string folder = ChooseWorkingFolder(*option);
  const WorkingFolderSetUp setUp = EnterWorkingFolder(folder);
  if (!setUp.error.empty()) {
    std::fprintf(stderr, "morvante: %s\n", setUp.error.c_str());
    return 2;
  }
  if (setUp.created)
    std::fprintf(stderr, "morvante: your settings and databases are kept in %s%s\n", folder.c_str(),
                 setUp.sampleCopied ? " (the sample database is there)" : "");

  const std::string title = kEdition12 ? std::string("Morvante ") + EditionText() : "Morvante";
  std::unique_ptr<SdlBackend> backend;
  try {
    backend = std::make_unique<SdlBackend>(title);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvante: %s\n", e.what());
    return 2;
  }
  SetBackend(backend.get());

  try {
    if (RunToEnd() == Outcome::Fatal) {
      std::fprintf(stderr, "morvante: fatal error: %s\n", FatalReport().c_str());
      status = 3;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvante: fatal error: %s\n", e.what());
    status = 3;
  }
  SetBackend(nullptr);
  return status;
}
