// Edition 1.2 started in an empty directory: the title shows and the empty
// settings file that the opening made is removed again, as in edition 1.3,
// but no a-chung mark comes from a setting: the apostrophe is fixed.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "program/Program.h"
#include "support/StartUpTest.h"
#include "ui/ProgramState.h"

namespace morv {
namespace {

using FirstStart12 = test::StartUpTest;

TEST_F(FirstStart12, LeavesNoSettingsFileAndNoDatabase) {
  ASSERT_TRUE(StartUpToTitle());
  EXPECT_EQ(Text(4, 34, 13), "MORVANTE 1.2.");
  EXPECT_FALSE(Exists("DefDatb.tib"));
  EXPECT_EQ(TheGlobals().DatabaseLoaded, 0);
  EXPECT_EQ(TheGlobals().AchungMark, "'");
  EXPECT_EQ(TheGlobals().LeftColumnCode + TheGlobals().RightColumnCode, "TiTr");
}

}  // namespace
}  // namespace morv
