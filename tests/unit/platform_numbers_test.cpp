// Numbers as printed, the time of day, the random generator and the keyboard
// poll through the headless back-end.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Cp437.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "support/ProgramTest.h"

namespace morv {
namespace {

using test::ProgramTest;

TEST(NumberText, SignPlaceThenDigits) {
  const std::pair<int16_t, const char*> cases[] = {
      {0, " 0"}, {5, " 5"}, {-5, "-5"}, {1234, " 1234"}, {32767, " 32767"}, {-32768, "-32768"},
  };
  for (auto& [n, text] : cases) EXPECT_EQ(NumberText(n), text);
}

// The generator's sequence is part of the program's behaviour: the first
// numbers from the starting state, computed independently.
TEST(Random, SequenceFromTheStartingState) {
  RandomGenerator generator;
  uint64_t state = 327680;
  for (int i = 0; i < 5; ++i) {
    state = (state * 16598013 + 12820163) % 16777216;
    EXPECT_EQ(generator.Fraction(), static_cast<float>(state) / 16777216.0f);
    EXPECT_EQ(generator.State(), state);
  }
  generator.SetState(kRandomStartState);
  EXPECT_EQ(generator.State(), 327680u);
  EXPECT_FLOAT_EQ(generator.Fraction(), 11837123.0f / 16777216.0f);
}

TEST(Random, RandomBelowIsExact) {
  RandomGenerator generator;
  const uint32_t next = static_cast<uint32_t>((327680ull * 16598013 + 12820163) % 16777216);
  EXPECT_EQ(generator.Below(168), static_cast<int>((168ull * next) >> 24));
  // A state one short of the modulus never reaches n.
  generator.SetState(16777215);
  for (int i = 0; i < 1000; ++i) {
    const int r = generator.Below(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
  }
}

// Bits 8..23 come from the double's bytes 4-5 xor 6-7; bits 0..7 stay.
TEST(Random, SeedReplacesTheMiddleBits) {
  struct Case {
    double seed;
    uint32_t before, after;
  } cases[] = {
      {0.0, 0x123456, 0x000056},
      // 1.0 = 3FF0000000000000: words 0x0000 and 0x3FF0.
      {1.0, 0xABCDEF, 0x3FF0EF},
      // 2220.0 = 40A1580000000000: bytes 4-5 0x5800, bytes 6-7 0x40A1.
      {2220.0, 0x000011, ((0x5800 ^ 0x40A1) << 8) | 0x11},
      {-1.0, 0x0000FF, (0xBFF0 << 8) | 0xFF},
  };
  for (const Case& c : cases) {
    RandomGenerator generator;
    generator.SetState(c.before);
    generator.Seed(c.seed);
    EXPECT_EQ(generator.State(), c.after) << c.seed;
  }
}

class Clock : public ProgramTest {};

TEST_F(Clock, TimeOfDayHasTwoDigitFields) {
  keys.SetClock({7, 5, 9});
  EXPECT_EQ(TimeOfDayText(), "07:05:09");
  keys.SetClock({23, 59, 0});
  EXPECT_EQ(TimeOfDayText(), "23:59:00");
}

class Keyboard : public ProgramTest {};

TEST_F(Keyboard, KeysArriveInOrderAtIdlePoints) {
  Keys("a");
  Press("F1");
  Press("PgDn");
  auto wait = [] {
    for (;;)
      if (std::string k = PollKey(); !k.empty()) return k;
  };
  EXPECT_EQ(wait(), "a");
  EXPECT_EQ(wait(), std::string("\0;", 2));
  EXPECT_EQ(wait(), std::string("\0Q", 2));
  EXPECT_THROW(wait(), InputExhausted);
}

// A single poll that drains typed-ahead keys takes nothing: keys come only to
// a program that waits.
TEST_F(Keyboard, OnePollBetweenChangesTakesNoKey) {
  Keys("x");
  EXPECT_EQ(PollKey(), "");
  PrintText("busy", false);
  EXPECT_EQ(PollKey(), "");
  EXPECT_EQ(PollKey(), "x");
}

// A waiting loop that redraws something every time round still gets its key.
TEST_F(Keyboard, BusyWaitingLoopGetsKeysInTheEnd) {
  Keys("k");
  std::string key;
  int polls = 0;
  while (key.empty()) {
    PrintText(".", false);
    MoveCursor(1, 1);
    key = PollKey();
    ASSERT_LT(++polls, 10000);
  }
  EXPECT_EQ(key, "k");
}

TEST_F(Keyboard, ChecksRunAtTheIdlePointBeforeTheNextKey) {
  std::string seen;
  Keys("a");
  keys.PushAction([&](const Console& c) { seen = static_cast<char>(c.Cell(1, 1).character); });
  Keys("b");
  auto wait = [] {
    for (;;)
      if (std::string k = PollKey(); !k.empty()) return k;
  };
  EXPECT_EQ(wait(), "a");
  PrintText("A", false);
  EXPECT_TRUE(keys.ActionsLeft());
  EXPECT_EQ(wait(), "b");
  EXPECT_EQ(seen, "A") << "the check saw the screen drawn after the key before it";
  EXPECT_FALSE(keys.StepsLeft());
}

class DataFiles : public ProgramTest {};

// The current directory wins over everything; then the install's share
// directory beside bin/, the build's data folder, and the configured share
// directory last, each named only where it is a folder (a build has no
// share/ beside it; an install no data/ beside its bin/).
TEST_F(DataFiles, CurrentDirectoryFirstThenBesideTheExecutable) {
  const std::string built = LocateDataFile("lista.ord");
  ASSERT_FALSE(built.empty()) << "the build's data/ holds lista.ord";
  EXPECT_EQ(built, (std::filesystem::canonical(MORVANTE_BINARY_DIR) / "data/lista.ord").string());
  WriteFile("lista.ord", "own copy");
  EXPECT_EQ(LocateDataFile("lista.ord"), "lista.ord");
  EXPECT_EQ(LocateDataFile("no-such-file.ord"), "");
  EXPECT_EQ(LocateDataFile(""), "");
  const std::filesystem::path build = std::filesystem::canonical(MORVANTE_BINARY_DIR);
  std::vector<std::string> expected{"."};
  for (const std::filesystem::path& place :
       {build.parent_path() / "share/morvante", build / "data", std::filesystem::path(MORVANTE_SHARE_DIR_FOR_TESTS)})
    if (std::filesystem::is_directory(place)) expected.push_back(place.string());
  EXPECT_EQ(DataFileSearchPlaces(), expected);
  EXPECT_EQ(expected[1], (build / "data").string()) << "a build has no share/ beside it";
}

TEST(KeyNames, ScriptNamesGiveKeyCodes) {
  const std::pair<const char*, std::string> cases[] = {
      {"Enter", "\r"},          {"esc", "\x1b"},
      {"Backspace", "\b"},      {"Tab", "\t"},
      {"Space", " "},           {"Up", {"\0H", 2}},
      {"Down", {"\0P", 2}},     {"Left", {"\0K", 2}},
      {"Right", {"\0M", 2}},    {"PgUp", {"\0I", 2}},
      {"Home", {"\0G", 2}},     {"End", {"\0O", 2}},
      {"Insert", {"\0R", 2}},   {"Delete", {"\0S", 2}},
      {"F1", {"\0;", 2}},       {"F10", {"\0D", 2}},
      {"Alt+W", {"\0\x11", 2}}, {"Alt+E", {"\0\x12", 2}},
      {"Alt+S", {"\0\x1f", 2}}, {"Alt+K", {"\0%", 2}},
      {"Alt+X", {"\0-", 2}},    {"q", "q"},
      {"Char:16", "\x10"},      {"Char:0", {"\0", 1}},
  };
  for (auto& [name, code] : cases) {
    auto got = KeyCodeFromName(name);
    ASSERT_TRUE(got) << name;
    EXPECT_EQ(*got, code) << name;
  }
  for (const char* bad : {"F11", "F0", "Char:256", "Char:x", "Alt+Q", "Enterr", ""})
    EXPECT_FALSE(KeyCodeFromName(bad)) << bad;
}

TEST(Cp437, RoundTripsThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
  EXPECT_EQ(Cp437ToUtf8("\xDA\xC4\xBF\x10\x18\x19"), "┌─┐►↑↓");
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
  EXPECT_EQ(Utf8ToCp437("Amdo ŋ"), "Amdo \xC5\x8B") << "characters outside the code page pass as bytes";
}

}  // namespace
}  // namespace morv
