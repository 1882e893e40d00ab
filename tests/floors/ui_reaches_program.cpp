// A file of the ui floor that reaches for the program floor on top: must not compile.
#include "program/Program.h"
