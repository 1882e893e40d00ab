// Edition 1.4's review log as comma-separated text, one answer a record, for a
// spreadsheet or for Anki's users: when, the word (Unicode Tibetan, Wylie,
// English, its code), the direction asked, the rating (1 to 4 and its name)
// and the answer's seconds. The Wylie is the word export's: strict EWTS, or
// with WylieStyle::Program the program's Wylie with blanks between syllables
// and the a-chung written with `achungMark`. Records that fail their check are left out, as
// the program leaves them out.
#pragma once

#include <string>
#include <string_view>

#include "exchange/Ewts.h"

namespace morv::exchange {

std::string ReviewLogCsv(std::string_view logBytes, WylieStyle wylie = WylieStyle::Ewts,
                         std::string_view achungMark = "'");

}  // namespace morv::exchange
