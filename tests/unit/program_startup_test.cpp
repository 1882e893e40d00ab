// Start-up against the variants of the settings file and the failures of its
// files, and the settings record as SaveSettings writes it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "database/DatabaseLock.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "platform/Recovery.h"
#include "program/Program.h"
#include "support/ProgramTest.h"
#include "support/StartUpTest.h"
#include "ui/ProgramState.h"
#include "ui/Settings.h"
#include "unit/database_fixture.h"

namespace morv {
namespace {

using test::StartUpTest;

TEST_F(StartUpTest, FirstStartLeavesNoSettingsFile) {
  ASSERT_TRUE(StartUpToTitle());
  EXPECT_EQ(Text(4, 34, 13), "MORVANTE 1.3.");
  EXPECT_FALSE(Exists("DefDatb.tib"));
  EXPECT_EQ(TheGlobals().AchungMark, "'");
  EXPECT_EQ(TheGlobals().DatabaseLoaded, 0);
  EXPECT_EQ(TheGlobals().LeftColumnCode, "Ti");
  EXPECT_EQ(TheGlobals().RightColumnCode, "Tr");
}

TEST_F(StartUpTest, SettingsVariants) {
  struct Case {
    const char* what;
    std::string record;
    const char* achung;
    const char* wordFile;  // "" when no database is opened
    const char* left;
    const char* right;
  };
  const Case cases[] = {
      {"name of zero bytes, a-chung v", Settings("", std::string("v\0\0\0\0", 5)), "v", "", "Ti", "Tr"},
      {"blank a-chung field: not indicated", Settings("", std::string(" \0\0\0\0", 5)), "", "", "Ti", "Tr"},
      {"zero a-chung byte of an edition 1.2 file reads as a first start", Settings("words", ""), "'", "words.tib", "Ti",
       "Tr"},
      {"five letters and 45 blanks", Settings("lesso", "'AmTu"), "'", "lesso.tib", "Am", "Tu"},
      {"left column of zeros keeps both defaults", Settings("", std::string("'\0\0Am", 5)), "'", "", "Ti", "Tr"},
      {"a damaged column code keeps its default", Settings("", "vTiZz"), "v", "", "Ti", "Tr"},
      {"a name of blanks is no database", Settings("   ", "v"), "v", "", "Ti", "Tr"},
      {"a damaged a-chung byte reads as the first start's mark", Settings("", "xTiTr"), "'", "", "Ti", "Tr"},
      {"what a new working folder gets beside the sample", SettingsFileNaming("sample"), "'", "sample.tib", "Ti", "Tr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CloseAllFiles();
    ResetProgramState();
    ArmErrorRecovery();
    WriteFile("DefDatb.tib", c.record);
    ASSERT_TRUE(StartUpToTitle());
    EXPECT_EQ(TheGlobals().AchungMark, c.achung);
    EXPECT_EQ(TheGlobals().WordFileName, c.wordFile);
    EXPECT_EQ(TheGlobals().DatabaseLoaded, c.wordFile[0] ? 1 : 0);
    EXPECT_EQ(TheGlobals().LeftColumnCode, c.left);
    EXPECT_EQ(TheGlobals().RightColumnCode, c.right);
    EXPECT_EQ(ReadFile("DefDatb.tib"), c.record) << "start-up never writes the settings";
    if (c.wordFile[0]) {
      EXPECT_TRUE(Exists(c.wordFile)) << "a remembered database whose files are gone opens empty";
      EXPECT_EQ(TheGlobals().HeadlineFileName, std::string(c.wordFile, std::strlen(c.wordFile) - 4) + ".tih");
      EXPECT_EQ(TheGlobals().WordCount, 0);
    }
  }
}

TEST_F(StartUpTest, RememberedDatabaseIsCountedAndReported) {
  WriteFile("DefDatb.tib", Settings("lesso", "'"));
  WriteFile("lesso.tib", std::string(134 * 5, 'x'));
  WriteFile("lesso.tih", std::string(48 * 2, 'y'));
  ASSERT_TRUE(StartUpToTitle());
  EXPECT_EQ(TheGlobals().WordCount, 5);
  EXPECT_EQ(TheGlobals().HeadlineCount, 2);
  EXPECT_TRUE(ChannelOpen(1));
  EXPECT_TRUE(ChannelOpen(3));
}

TEST_F(StartUpTest, PermissionDeniedOnTheSettingsFileSkipsTheTitle) {
  WriteFile("DefDatb.tib", Settings("lesso", "v"));
  keys.InjectFault(70, FileOp::Open, "DefDatb.tib");
  EXPECT_TRUE(RunUntilIdle([] { StartUp(); }));
  EXPECT_EQ(TheConsole().mode, ScreenMode::Text);
  EXPECT_EQ(Text(4, 2, 43), "ERROR: Permission Denied (write protect on)");
  EXPECT_EQ(TheGlobals().AchungMark, "");
  EXPECT_EQ(TheGlobals().DatabaseLoaded, 0);
}

TEST_F(StartUpTest, DiskNotReadyAnsweredWithFailOrRetry) {
  struct Case {
    const char* what;
    const char* file;  // the file whose opening fails once
    const char* answer;
    const char* achung;
    int16_t loaded;
  };
  const Case cases[] = {
      {"settings file, Fail: defaults, no mark", "DefDatb.tib", "f", "", 0},
      {"settings file, Retry: read as usual", "DefDatb.tib", "r", "v", 1},
      {"word file, Fail: no database", "lesso.tib", "F", "v", 0},
      {"headline file, Fail: no database", "lesso.tih", "f", "v", 0},
      {"headline file, Retry", "lesso.tih", "R", "v", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CloseAllFiles();
    ResetProgramState();
    ArmErrorRecovery();
    TheConsole() = Console{};
    WriteFile("DefDatb.tib", Settings("lesso", "v"));
    keys.InjectFault(71, FileOp::Open, c.file);
    keys.PushKeys(c.answer);
    ASSERT_TRUE(StartUpToTitle());
    EXPECT_EQ(TheGlobals().AchungMark, c.achung);
    EXPECT_EQ(TheGlobals().DatabaseLoaded, c.loaded);
    EXPECT_EQ(ChannelOpen(1), c.loaded == 1) << "no half-open database";
    EXPECT_EQ(ChannelOpen(3), c.loaded == 1);
    EXPECT_FALSE(ChannelOpen(8));
  }
}

TEST_F(StartUpTest, AMissingShippedFileEndsWithAMessage) {
  try {
    Press("Enter");
    RunUntilIdle([] { OpenShippedFile("nosuch.ord", 7, 34); });
    FAIL() << "start-up went on";
  } catch (const Unwind& u) {
    EXPECT_EQ(u.target, Unwind::Target::Fatal);
  }
  EXPECT_EQ(Text(4, 2, 39), "The data file nosuch.ord was not found.");
  EXPECT_EQ(Text(7, 4, 1), ".") << "the current directory is searched first";
  EXPECT_NE(FatalReport().find("nosuch.ord"), std::string::npos);
  EXPECT_FALSE(Exists("nosuch.ord")) << "nothing is created in its place";
  EXPECT_FALSE(ChannelOpen(7));
}

// A remembered database whose files cannot be opened must not stop every
// start: the title screen names the file and no database is loaded.
TEST_F(StartUpTest, ARememberedDatabaseThatCannotBeOpenedIsNamedAndLeftOut) {
  struct Case {
    const char* what;
    const char* name;
    std::function<void()> arrange;
    const char* file;
    const char* why;
  };
  const Case cases[] = {
      {"its folder was removed", "sub/db", [] {}, "sub/db.tib", "its folder does not exist"},
      {"the word file is a folder", "db", [] { std::filesystem::create_directory("db.tib"); }, "db.tib",
       "it is not a file"},
      {"the headline file is a link to nothing", "db", [] { std::filesystem::create_symlink("gone/db.tih", "db.tih"); },
       "db.tih", "it is a link to nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    c.arrange();
    WriteFile("DefDatb.tib", Settings(c.name, "vTuAm"));
    ASSERT_TRUE(StartUpToTitle());
    EXPECT_EQ(TheGlobals().DatabaseLoaded, 0);
    EXPECT_FALSE(ChannelOpen(1));
    EXPECT_FALSE(ChannelOpen(3));
    EXPECT_NE(Row(17).find("The database " + std::string(c.name) + " cannot be opened:"), std::string::npos);
    EXPECT_NE(Row(18).find(std::string(c.file) + ": " + c.why + "."), std::string::npos);
    EXPECT_NE(Row(19).find("Starting program without loading database"), std::string::npos);
    EXPECT_EQ(TheGlobals().AchungMark, "v") << "the rest of the settings still count";
    EXPECT_EQ(TheGlobals().LeftColumnCode, "Tu");
  }
}

// A remembered database another program is changing (a tool command; the
// program in another window) waits briefly, then is left out with the
// holder's name, untouched.
TEST_F(StartUpTest, ARememberedDatabaseAnotherProgramIsChangingIsLeftOut) {
  test::WriteLayout("db", {"a:1-1", "ka"});
  SetLockHolderName("morvante-tool import");
  DatabaseLock other;
  ASSERT_TRUE(other.Take("db.tib", DatabaseLock::Kind::Writer));
  WriteFile("DefDatb.tib", Settings("db", "vTuAm"));
  ASSERT_TRUE(StartUpToTitle());
  EXPECT_EQ(TheGlobals().DatabaseLoaded, 0);
  EXPECT_FALSE(ChannelOpen(1));
  EXPECT_NE(Row(17).find("The database db cannot be opened:"), std::string::npos);
  EXPECT_NE(Row(18).find("another program is changing it (morvante-tool import, process " + std::to_string(::getpid()) +
                         ")."),
            std::string::npos)
      << Row(18);
  EXPECT_NE(Row(19).find("Starting program without loading database"), std::string::npos);
}

// A settings file that cannot be read is renamed out of the way, never
// deleted, and the defaults are used.
TEST_F(StartUpTest, AnUnreadableSettingsFileIsSetAsideForTheDefaults) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"a folder", [] { std::filesystem::create_directory("DefDatb.tib"); }},
      {"a link to nothing", [] { std::filesystem::create_symlink("gone/x", "DefDatb.tib"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    c.arrange();
    ASSERT_TRUE(StartUpToTitle());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status("DefDatb.bad")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("DefDatb.tib")));
    EXPECT_EQ(TheGlobals().AchungMark, "'");
    EXPECT_NE(Row(17).find("The settings file DefDatb.tib could not be read:"), std::string::npos);
    EXPECT_NE(Row(18).find("DefDatb.bad"), std::string::npos);
  }
}

// The shipped font and chart files are checked before anything is drawn
// from them: a damaged one ends the program with a message naming it.
TEST_F(StartUpTest, ADamagedShippedFileEndsWithAMessageNamingIt) {
  struct Case {
    const char* what;
    const char* file;
    std::function<std::string(std::string)> damage;
  };
  const Case cases[] = {
      {"an empty glyph file", "lista.ord", [](std::string) { return std::string(); }},
      {"a glyph file cut in a record", "lista.ord", [](std::string b) { return b.substr(0, b.size() - 10); }},
      {"a stroke file cut short", "mainfont.ord", [](std::string b) { return b.substr(0, 50 * 100); }},
      {"a stroke record that is no drawing string", "mainfont.ord",
       [](std::string b) { return b.replace(50 * 9, 5, "Q?Q?Q"); }},
      {"an empty chart slot file", "slide.ord", [](std::string) { return std::string(); }},
      {"a chart page file of too few pages", "assist.ord", [](std::string b) { return b.substr(0, 28 * 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CloseAllFiles();
    ResetProgramState();
    ArmErrorRecovery();
    for (const char* name : {"lista.ord", "slide.ord", "mainfont.ord", "assist.ord"}) {
      std::filesystem::remove(name);
      const std::string shipped = test::Slurp(LocateDataFile(name));
      WriteFile(name, name == std::string(c.file) ? c.damage(shipped) : shipped);
    }
    Press("Enter");
    bool ended = false;
    try {
      RunUntilIdle([] { StartUp(); });
    } catch (const Unwind& u) {
      ended = u.target == Unwind::Target::Fatal;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(Text(4, 2, 26 + static_cast<int>(std::strlen(c.file))),
              "The data file " + std::string(c.file) + " is damaged:");
    EXPECT_NE(FatalReport().find(c.file), std::string::npos);
  }
}

TEST_F(StartUpTest, SaveSettingsWritesTheRecordByteForByte) {
  SettingsRecord& s = TheGlobals().settings;
  const std::string name = "lesso" + std::string(45, ' ');
  std::copy(name.begin(), name.end(), s.databaseName.begin());
  s.achungField = 'v';
  s.leftColumn = {'A', 'm'};
  s.rightColumn = {'T', 'u'};
  SaveSettings();
  EXPECT_EQ(ReadFile("DefDatb.tib"), name + "vAmTu" + std::string(79, '\0'));
  EXPECT_FALSE(ChannelOpen(8));
}

TEST_F(StartUpTest, SaveSettingsSkipsTheWriteWhenTheOpeningFailed) {
  keys.InjectFault(70, FileOp::Open, "DefDatb.tib");
  SaveSettings();  // no apology screen: that would unwind
  EXPECT_EQ(TheGlobals().LastFileError, 70);
  EXPECT_FALSE(Exists("DefDatb.tib"));

  keys.InjectFault(71, FileOp::Open, "DefDatb.tib");
  keys.PushKeys("f");
  SaveSettings();
  EXPECT_FALSE(Exists("DefDatb.tib"));
}

}  // namespace
}  // namespace morv

namespace morv {
namespace {

class RunProgramTest : public test::ProgramTest {};

// A settings file that cannot be opened for an unexpected reason would fail
// again after every restart: the program ends.
TEST_F(RunProgramTest, AnUnexpectedErrorDuringStartUpEndsInsteadOfRestarting) {
  keys.InjectFault(75, FileOp::Open, "DefDatb.tib");
  Press("Enter");
  Outcome outcome = Outcome::Restart;
  ASSERT_TRUE(RunUntilIdle([&] { outcome = RunProgram(); }));
  EXPECT_EQ(outcome, Outcome::Fatal);
  EXPECT_EQ(Text(4, 2, 39), "Ooops! An unexpected error has occured.");
  EXPECT_EQ(Text(8, 2, 35), "Press any key to end the program...");
  EXPECT_NE(FatalReport().find("while starting"), std::string::npos);
}

TEST_F(RunProgramTest, AnUnexpectedErrorLaterRestarts) {
  Press("Enter");  // the title screen
  // The saving of an a-chung change fails unexpectedly.
  keys.PushAction([this](const Console&) { keys.InjectFault(61, FileOp::Open, "DefDatb.tib"); });
  for (const char* k : {"Left", "Left", "Enter", "Down", "Enter", "Enter", "Enter"}) Press(k);
  Outcome outcome = Outcome::Exit;
  ASSERT_TRUE(RunUntilIdle([&] { outcome = RunProgram(); }));
  EXPECT_EQ(outcome, Outcome::Restart);
  EXPECT_EQ(Text(6, 2, 35), "Press any key to restart program...");
}

// The generator keeps its low byte through every seeding from the clock, so a
// restart that kept the old state would draw other letters and questions than
// a fresh start at the same time of day.
TEST_F(RunProgramTest, EveryRunStartsTheRandomGeneratorFromItsStartingState) {
  Program().random.SetState(0x123456);               // as the run before the restart left it
  EXPECT_FALSE(RunUntilIdle([] { RunProgram(); }));  // waiting on the title screen
  EXPECT_EQ(Program().random.State(), kRandomStartState);
}

}  // namespace
}  // namespace morv
