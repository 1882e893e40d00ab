// The vocabulary quiz, entered from the main loop.
#pragma once

namespace morv {

void StartQuiz();

}  // namespace morv
