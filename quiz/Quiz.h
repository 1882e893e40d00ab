// The vocabulary quiz, entered from the main loop.
//
// StartQuiz lets the learner choose lessons and then asks one question after
// another until Esc. Each routine below handles one question and returns; the
// loop in StartQuiz asks the next, so a quiz of any length runs in constant
// stack.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "database/ReviewLog.h"
#include "input/Analysis.h"

namespace morv {

void StartQuiz();

// ---- Edition 1.4 -------------------------------------------------------------
// The review of the cards due today and new ones (quiz/ReviewQuiz.cpp) and
// the progress page (quiz/Progress.cpp), from the Quiz pull-down.
void StartReview();
void ShowProgress();
struct QuizChoice;
class ReviewHistory;
// The review log of the loaded database replayed; its notes, if any, shown
// on a page of their own first unless `showNotes` is false.
ReviewHistory LoadHistory(bool showNotes = true);
// Called by the question screens the moment an answer is judged, before the
// right answer is shown: keeps the judgement, and in edition 1.4 appends it
// to the review log for the right answer's word and the side asked
// (QuizState's askedSide, shownAt), forced to the disk, so that a kill while
// the right answer is shown loses nothing.
void JudgeAnswer(bool right);
// Edition 1.4: notes the log had for the last answer (a clock set back),
// on a page of their own; true when they cleared the quiz screen.
bool ShowPendingNotes();
// Clears the screen and draws the quiz's header box with `title`, and the
// help of a written answer in script or phonetics: DrawQuizScreen in the
// colour the screen has (the quiz's start), DrawQuizHeader in the quiz's
// grey (the review's questions and the screens after a note).
void DrawQuizScreen(const std::string& title);
void DrawQuizHeader(const std::string& title);

// A whole number from 1 to n, from the program's random draws.
int Pick(int n);

// Draws the words of the next question into the quiz state (the lessons,
// the four records or the one of a written question, the right answer).
void DrawQuestion();

// Draws the next question, shows it and judges the answer. False when the
// learner left the quiz with Esc (the screen is cleared).
bool NextQuestion();

// One multiple-choice question (kinds 1 and 2) and one written question
// (kind 3), already drawn. False on Esc.
bool ShowMultipleChoice();
bool ShowWrittenQuestion();

// After a letter of the composer that the analysis refused: reports it.
void ReportRejectedLetter(const AnalysisResult& rejected);
// After the composed word is finished: judges it, shows the right word after
// a wrong one and waits for a key.
void CheckComposedAnswer();

// Draws a stored word in script from the pen; a word the stack table does
// not know (a file written by other means) is printed as its code, marked,
// at (row, column) instead.
void DrawStoredWord(const std::string& tibetan, int row, int column);

// The judging rules, apart from the screen.
// A composed word against the stored word: equal to its expected letters,
// a final syllable mark ignored; empty is wrong.
bool ComposedAnswerRight(std::string_view composedWord, std::string_view tibetan);
// A typed answer against the expected text: both without trailing blanks,
// character by character.
bool TypedAnswerRight(std::string_view typed, std::string_view expected);

}  // namespace morv
