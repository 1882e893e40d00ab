// The menu key table and the error recovery's continuation table, cell by cell.
#include <gtest/gtest.h>

#include "program/Continuation.h"
#include "ui/Menu.h"

namespace morv {
namespace {

using K = MenuAction::Kind;

constexpr int16_t kUp = -72, kDown = -80, kLeft = -75, kRight = -77, kEnter = 13, kEsc = 27;

struct MenuCase {
  int16_t key;
  bool bar;
  int k, n;
  MenuAction expected;
};

TEST(MenuKeyTable, EveryKeyInBothFormsAtTheEndsAndInside) {
  const MenuCase cases[] = {
      // The bar: Up and unknown keys beep, Down and Enter open, Left/Right wrap.
      {kUp, true, 3, 6, {K::Beep}},
      {kDown, true, 3, 6, {K::Return, 3}},
      {kDown, true, 6, 6, {K::Return, 6}},
      {kLeft, true, 3, 6, {K::Move, 2}},
      {kLeft, true, 1, 6, {K::Move, 6}},
      {kRight, true, 3, 6, {K::Move, 4}},
      {kRight, true, 6, 6, {K::Move, 1}},
      {kEnter, true, 5, 6, {K::Return, 5}},
      {kEsc, true, 5, 6, {K::Return, 0}},
      {'x', true, 2, 6, {K::Beep}},
      {-59, true, 2, 6, {K::Beep}},
      // A pull-down: Up/Down wrap, Left/Right hand over to the neighbours.
      {kUp, false, 2, 4, {K::Move, 1}},
      {kUp, false, 1, 4, {K::Move, 4}},
      {kDown, false, 2, 4, {K::Move, 3}},
      {kDown, false, 4, 4, {K::Move, 1}},
      {kLeft, false, 2, 4, {K::Return, -2}},
      {kRight, false, 2, 4, {K::Return, -3}},
      {kEnter, false, 4, 4, {K::Return, 4}},
      {kEsc, false, 4, 4, {K::Return, 0}},
      {' ', false, 1, 4, {K::Beep}},
      {-73, false, 1, 4, {K::Beep}},
      // A one-item pull-down wraps onto itself.
      {kUp, false, 1, 1, {K::Move, 1}},
      {kDown, false, 1, 1, {K::Move, 1}},
  };
  for (const MenuCase& c : cases) {
    const MenuAction got = MenuKeyAction(c.key, c.bar, c.k, c.n);
    EXPECT_EQ(got, c.expected) << "key " << c.key << (c.bar ? " bar" : " pull-down") << " k=" << c.k << " n=" << c.n
                               << " gave kind " << static_cast<int>(got.kind) << " value " << got.value;
  }
}

TEST(ContinuationTable, EveryCodeAgainstAnalysisWordsAndAnswer) {
  using C = Continuation;
  struct Case {
    int code;
    int16_t context, wordsShown, answer;
    C expected;
  };
  const Case cases[] = {
      // A table lookup past the end belongs to a running analysis, else it is unexpected.
      {4, 1, 0, 0, C::AnalysisFailure},
      {4, 9, 1, 0, C::AnalysisFailure},
      {4, 0, 0, 0, C::Apology},
      {64, 0, 0, 0, C::DatabasePrompt},
      {64, 1, 1, 0, C::DatabasePrompt},
      {70, 0, 0, 0, C::GoOn},
      {70, 0, 1, 0, C::GoOn},
      // Disk not ready: ask first, then retry, or fail depending on shown words.
      {71, 0, 0, 0, C::AskRetryOrFail},
      {71, 0, 0, 27, C::AskRetryOrFail},
      {71, 0, 0, 'r', C::Retry},
      {71, 0, 1, 'R', C::Retry},
      {71, 0, 0, 'f', C::GoOn},
      {71, 0, 0, 'F', C::GoOn},
      {71, 0, 1, 'f', C::Apology},
      {71, 0, 1, 'F', C::Apology},
      // Everything else is unexpected, analysis or not.
      {5, 0, 0, 0, C::Apology},
      {5, 1, 0, 0, C::Apology},
      {52, 0, 0, 0, C::Apology},
      {53, 0, 0, 0, C::Apology},
      {58, 0, 0, 0, C::Apology},
      {61, 0, 0, 0, C::Apology},
      {75, 0, 0, 0, C::Apology},
      {76, 0, 1, 0, C::Apology},
      {0, 0, 0, 0, C::Apology},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ContinuationFor(c.code, c.context, c.wordsShown, c.answer), c.expected)
        << "code " << c.code << " context " << c.context << " shown " << c.wordsShown << " answer " << c.answer;
}

}  // namespace
}  // namespace morv
