// The edition switch. The whole program is compiled once for each edition;
// MORVANTE_EDITION (13 or 12) comes from the build and nothing else decides
// the edition. Differences stand beside the code they change as
// `if constexpr (kEdition == Edition::V12)`.
#pragma once

#ifndef MORVANTE_EDITION
#error "MORVANTE_EDITION must be 12 or 13"
#endif

namespace morv {

enum class Edition { V12 = 12, V13 = 13 };

constexpr Edition kEdition = static_cast<Edition>(MORVANTE_EDITION);
static_assert(kEdition == Edition::V12 || kEdition == Edition::V13);

constexpr bool kEdition12 = kEdition == Edition::V12;

// "1.3" or "1.2", as the program prints it.
constexpr const char* kEditionText = kEdition12 ? "1.2" : "1.3";

}  // namespace morv
