// How the system's file errors become the program's error codes.
#pragma once

#include "platform/Backend.h"

namespace morv {

// The program's error codes, as RecoverFromError receives them: one for a
// table lookup that ran past its last row, the rest for file operations
// (the table in RecordFiles.cpp says which system error becomes which).
inline constexpr int kTableExhausted = 4;
inline constexpr int kBadFileNumber = 52, kFileNotFound = 53, kFileAlreadyOpen = 55, kDeviceIO = 57, kFileExists = 58,
                     kBadRecordLength = 59, kDiskFull = 61, kBadRecordNumber = 63, kBadName = 64, kTooManyFiles = 67,
                     kPermission = 70, kNotReady = 71, kRenameAcrossDisks = 74, kAccess = 75, kPathNotFound = 76;

// The program's code for errno `err` raised by `op` (see RecordFiles.cpp for the table).
int FileErrorCode(int err, FileOp op);

// Names the program refuses before asking the system: empty names, control
// bytes and the characters * ? " < > | that no file name of the program's own
// media could hold.
bool BadFileName(const std::string& name);

}  // namespace morv
