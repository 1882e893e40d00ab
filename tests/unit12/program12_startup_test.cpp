// Edition 1.2's start-up: the settings record is the database name alone,
// and both editions read each other's files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "support/StartUpTest.h"
#include "ui/ProgramState.h"
#include "ui/Settings.h"

namespace morv {
namespace {

using StartUp12Test = test::StartUpTest;

TEST_F(StartUp12Test, ReadsTheNameOfAnEdition13FileAndNothingElse) {
  WriteFile("DefDatb.tib", Settings("lesso", "vAmTu"));
  ASSERT_TRUE(StartUpToTitle());
  EXPECT_EQ(Text(4, 34, 13), "MORVANTE 1.2.");
  EXPECT_EQ(TheGlobals().WordFileName, "lesso.tib");
  EXPECT_EQ(TheGlobals().DatabaseLoaded, 1);
  EXPECT_EQ(TheGlobals().AchungMark, "'") << "the fixed apostrophe, whatever the file holds";
  EXPECT_EQ(TheGlobals().LeftColumnCode, "Ti");
  EXPECT_EQ(TheGlobals().RightColumnCode, "Tr");

  // Saving writes the name alone: the later fields become zeros again.
  SaveSettings();
  EXPECT_EQ(ReadFile("DefDatb.tib"), "lesso" + std::string(45, ' ') + std::string(84, '\0'));
}

TEST_F(StartUp12Test, ANameOfZeroBytesIsNoDatabase) {
  // Edition 1.3 writes such a record when the a-chung mark changes first.
  WriteFile("DefDatb.tib", Settings("", "v"));
  ASSERT_TRUE(StartUpToTitle());
  EXPECT_EQ(TheGlobals().DatabaseLoaded, 0);
  EXPECT_FALSE(ChannelOpen(1));
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_TRUE(entry.path().extension() != ".tib" || entry.path().filename() == "DefDatb.tib")
        << "no database file was made: " << entry.path();
}

TEST_F(StartUp12Test, PermissionDeniedOnTheWordFileSkipsTheTitle) {
  WriteFile("DefDatb.tib", Settings("lesso", ""));
  keys.InjectFault(70, FileOp::Open, "lesso.tib");
  EXPECT_TRUE(RunUntilIdle([] { StartUp(); }));
  EXPECT_EQ(TheConsole().mode, ScreenMode::Text);
  EXPECT_EQ(TheGlobals().DatabaseLoaded, 0);
  EXPECT_FALSE(ChannelOpen(3));
}

}  // namespace
}  // namespace morv
