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

#include "database/DatabaseLock.h"
#include "editions/Edition.h"
#include "platform/DataFiles.h"
#include "platform/Png.h"
#include "platform/WorkingFolder.h"
#include "platform/sdl/LineChoice.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/WindowConf.h"
#include "program/Program.h"
#include "ui/Settings.h"

namespace {

void Usage(const char* program) {
  std::printf(
      "Usage: %s [--workdir FOLDER] [--exact-pixels | --smooth-lines]\n"
      "The Tibetan study program, edition %s, in a window.\n"
      "\n"
      "  --workdir FOLDER  keep the settings and the databases in FOLDER (else in\n"
      "                    $MORVANTE_WORKDIR, else in ~/morvante; made on the first\n"
      "                    start, with the sample database, which then opens)\n"
      "  --smooth-lines    draw Tibetan, marks and rule lines again at the window's\n"
      "                    resolution, as heavy as the text (the first choice)\n"
      "  --exact-pixels    show the screen's own pixels enlarged instead\n"
      "                    (either choice is kept in ~/.config/morvante/window.conf,\n"
      "                    with the size you last gave the window)\n"
      "  --help            show this help and end\n"
      "  --version         show the release and the edition and end\n",
      program, morv::EditionText());
}

// The working folder the command line names (empty: none), or nullopt after
// --help, --version or a bad command line, with the status to end with; the
// line drawing it asks for, if any.
std::optional<std::string> WorkingFolderOption(int argc, char** argv, int& status, std::optional<bool>& smoothLines) {
  const char* slash = std::strrchr(argv[0], '/');
  const char* name = slash ? slash + 1 : argv[0];
  std::string folder;
  const char* refused = nullptr;
  const char* why = "";
  for (int i = 1; i < argc && !refused; ++i) {
    const char* arg = argv[i];
    if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
      Usage(name);
      status = 0;
      return std::nullopt;
    }
    if (!std::strcmp(arg, "--version")) {
      std::printf("Morvante %s (edition %s)\n", MORVANTE_RELEASE, morv::EditionText());
      status = 0;
      return std::nullopt;
    }
    if (!std::strcmp(arg, "--exact-pixels") || !std::strcmp(arg, "--smooth-lines")) {
      smoothLines = arg[2] == 's';
    } else if (!std::strcmp(arg, "--workdir")) {
      if (i + 1 < argc && *argv[i + 1])
        folder = argv[++i];
      else
        refused = arg, why = "needs a folder";
    } else if (!std::strncmp(arg, "--workdir=", 10)) {
      folder = arg + 10;
      if (folder.empty()) refused = arg, why = "needs a folder";
    } else {
      refused = arg, why = arg[0] == '-' ? "is not an option of this program" : "is not understood";
    }
  }
  if (!refused) return folder;
  std::fprintf(stderr, "%s: '%s' %s\nTry '%s --help' for more information.\n", name, refused, why, name);
  status = 2;
  return std::nullopt;
}

// The window's class (the id of its desktop entry, dist/desktop/), its icon
// (the shipped picture, found as every data file is), the file that keeps
// the size the learner gives it and the choice of lines, and what that file
// keeps, read once from `conf`: the lines as `smoothAsked` asks, else as kept.
morv::WindowLook Look(const std::string& conf, std::optional<bool> smoothAsked) {
  using namespace morv;
  WindowLook look;
  // The main entry, "Morvante", starts edition 1.4.
  look.windowClass = kEdition12    ? "org.morvante.Morvante12"
                     : Edition14() ? "org.morvante.Morvante"
                                   : "org.morvante.Morvante13";
  if (const std::string icon = LocateDataFile("morvante-icon.png"); !icon.empty())
    ReadRgbaPng(icon, look.iconWidth, look.iconHeight, look.iconRgba);
  look.confFile = conf;
  const WindowSettings kept = ReadWindowSettings(look.confFile);
  look.keptSize = KeptWindowSize(look.confFile, kept);
  look.smoothLines = smoothAsked ? *smoothAsked : SmoothLinesIn(kept);
  return look;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace morv;
  SetEdition14(MORVANTE_MAIN_EDITION14);
  int status = 0;
  std::optional<bool> smoothAsked;
  const auto option = WorkingFolderOption(argc, argv, status, smoothAsked);
  if (!option) return status;
  // The name its messages begin with and its lock names.
  const char* const program = kEdition12 ? "morvante12" : Edition14() ? "morvante14" : "morvante";
  const std::string folder = ChooseWorkingFolder(*option);
  const WorkingFolderSetUp setUp = EnterWorkingFolder(folder, {kSettingsFile, SettingsFileNaming(kSampleDatabase)});
  if (!setUp.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", program, setUp.error.c_str());
    return 2;
  }
  if (setUp.created)
    std::fprintf(stderr, "%s: your settings and databases are kept in %s%s\n", program, folder.c_str(),
                 setUp.sampleCopied ? " (the sample database is there, and opens)" : "");

  SetLockHolderName(program);
  const std::string title = kEdition12 ? std::string("Morvante ") + EditionText() : "Morvante";
  const std::string conf = WindowConfPath();
  if (smoothAsked && !WriteSmoothLines(conf, *smoothAsked))
    std::fprintf(stderr, "%s: cannot remember the line drawing in %s\n", program, conf.c_str());
  std::unique_ptr<SdlBackend> backend;
  try {
    backend = std::make_unique<SdlBackend>(title, Look(conf, smoothAsked));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return 2;
  }
  SetBackend(backend.get());

  try {
    if (RunToEnd() == Outcome::Fatal) {
      std::fprintf(stderr, "%s: fatal error: %s\n", program, FatalReport().c_str());
      status = 3;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: fatal error: %s\n", program, e.what());
    status = 3;
  }
  SetBackend(nullptr);
  return status;
}
