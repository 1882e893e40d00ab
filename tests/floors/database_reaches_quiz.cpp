// A file of the database floor that reaches for the quiz floor above it: must not compile.
#include "quiz/Quiz.h"
