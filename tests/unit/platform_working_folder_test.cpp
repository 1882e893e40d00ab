// The learner's working folder: which folder is chosen, and that entering it
// brings the sample database in without ever touching a learner's files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/DataFiles.h"
#include "platform/WorkingFolder.h"
#include "support/ProgramTest.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

// Sets or removes an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(WorkingFolder, OptionThenVariableThenHome) {
  struct Case {
    const char* option;
    const char* variable;
    const char* home;
    const char* chosen;
  } cases[] = {
      {"/w/opt", "/w/env", "/home/l", "/w/opt"},     {"", "/w/env", "/home/l", "/w/env"},
      {"", "", "/home/l", "/home/l/morvante"},  // an empty variable names nothing
      {"", nullptr, "/home/l/", "/home/l/morvante"}, {"rel", nullptr, "/home/l", "rel"},
  };
  for (const Case& c : cases) {
    ScopedEnv variable("MORVANTE_WORKDIR", c.variable);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(ChooseWorkingFolder(c.option), c.chosen) << "option '" << c.option << "'";
  }
}

class EnteringTheFolder : public ProgramTest {
 protected:
  std::string Shipped(const char* name) const {
    const std::string path = LocateDataFile(name);
    EXPECT_FALSE(path.empty()) << name;
    return ReadFile(path);
  }
};

const SampleSettings kSettings{"DefDatb.tib", "names the sample"};

TEST_F(EnteringTheFolder, FirstStartCreatesItWithTheSampleNamedInTheSettings) {
  const std::string folder = dir() + "/home/learner/morvante";
  const WorkingFolderSetUp setUp = EnterWorkingFolder(folder, kSettings);
  ASSERT_EQ(setUp.error, "");
  EXPECT_TRUE(setUp.created);
  EXPECT_TRUE(setUp.sampleCopied);
  EXPECT_EQ(fs::current_path(), fs::path(folder));
  EXPECT_EQ(ReadFile("sample.tib"), Shipped("sample.tib"));
  EXPECT_EQ(ReadFile("sample.tih"), Shipped("sample.tih"));
  EXPECT_EQ(ReadFile("DefDatb.tib"), kSettings.bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 3)
      << "nothing but the pair and the settings, no temporary left behind";

  // A second start finds it all in place.
  ASSERT_EQ(::chdir(dir().c_str()), 0);
  const WorkingFolderSetUp again = EnterWorkingFolder(folder, kSettings);
  EXPECT_EQ(again.error, "");
  EXPECT_FALSE(again.created);
  EXPECT_FALSE(again.sampleCopied);
}

// Either file of the pair already there, even as a dangling link, keeps the
// sample out: the learner's file stays as it is, no partner is made and no
// settings file names it. A learner's settings file is never changed, even
// when the sample is copied in beside it.
TEST_F(EnteringTheFolder, ALearnersSampleFileIsNeverReplacedOrMatched) {
  struct Case {
    const char* present;
    const char* absent;
    bool link;
  } cases[] = {
      {"sample.tib", "sample.tih", false}, {"sample.tih", "sample.tib", false}, {"sample.tib", "sample.tih", true},
      {"DefDatb.tib", "", false},          {"DefDatb.tib", "", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string folder = dir() + "/case" + std::to_string(++n);
    fs::create_directory(folder);
    const std::string own = folder + "/" + c.present;
    if (c.link)
      fs::create_symlink(folder + "/gone", own);
    else
      WriteFile(own, "learner's own words");
    const WorkingFolderSetUp setUp = EnterWorkingFolder(folder, kSettings);
    const bool settingsOnly = !std::strcmp(c.present, kSettings.file.c_str());
    EXPECT_EQ(setUp.error, "") << c.present;
    EXPECT_EQ(setUp.sampleCopied, settingsOnly) << c.present;
    if (!c.link) {
      EXPECT_EQ(ReadFile(c.present), "learner's own words");
    }
    if (settingsOnly) {
      EXPECT_TRUE(fs::is_symlink(c.present) == c.link) << "the learner's link stays a link";
    } else {
      EXPECT_FALSE(fs::exists(fs::symlink_status(c.absent))) << c.absent;
      EXPECT_FALSE(fs::exists(fs::symlink_status(kSettings.file))) << "no settings for a half sample";
    }
    ASSERT_EQ(::chdir(dir().c_str()), 0);
  }
}

TEST_F(EnteringTheFolder, AFolderThatCannotBeMadeIsReportedAndNotEntered) {
  WriteFile("plain-file", "x");
  const WorkingFolderSetUp setUp = EnterWorkingFolder(dir() + "/plain-file/morvante");
  EXPECT_NE(setUp.error.find("cannot create the working folder"), std::string::npos) << setUp.error;
  EXPECT_EQ(fs::current_path(), fs::path(dir()));
  EXPECT_NE(EnterWorkingFolder("").error, "");
}

}  // namespace
}  // namespace morv::test
