// The edition switch. Edition 1.2 is a build of its own: the whole program is
// compiled once with MORVANTE_EDITION 12 and once with 13, and differences of
// edition 1.2 stand beside the code they change as
// `if constexpr (kEdition12)`.
//
// Edition 1.4 is edition 1.3 and what it adds (the review scheduler, the
// review log, the review and progress screens), so it runs on the floors
// compiled for 1.3: the program's main chooses it when the process starts
// (SetEdition14) and its differences stand beside the code they change as
// `if (Edition14())`. In the edition 1.2 build Edition14() is false at
// compile time, so none of them is built into that program.
#pragma once

#ifndef MORVANTE_EDITION
#error "MORVANTE_EDITION must be 12 or 13"
#endif

namespace morv {

enum class Edition { V12 = 12, V13 = 13 };

constexpr Edition kEdition = static_cast<Edition>(MORVANTE_EDITION);
static_assert(kEdition == Edition::V12 || kEdition == Edition::V13);

constexpr bool kEdition12 = kEdition == Edition::V12;

// "1.3" or "1.2": the edition this build was compiled as.
constexpr const char* kEditionText = kEdition12 ? "1.2" : "1.3";

// Whether the process runs edition 1.4; false until its main chooses it. The
// choice lives in the platform state, so it outlasts the program's restarts.
bool Edition14();
// Chooses edition 1.4 (or back to 1.3); ignored by the edition 1.2 build.
void SetEdition14(bool on);
// "1.2", "1.3" or "1.4", as the program prints it.
const char* EditionText();

}  // namespace morv
