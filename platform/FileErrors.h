// How the system's file errors become the program's error codes.
#pragma once

#include "platform/Backend.h"

namespace morv {

// The program's code for errno `err` raised by `op` (see Files.cpp for the table).
int FileErrorCode(int err, FileOp op);

// Names the program refuses before asking the system: empty names, control
// bytes and the characters * ? " < > | that no file name of the program's own
// media could hold.
bool BadFileName(const std::string& name);

}  // namespace morv
