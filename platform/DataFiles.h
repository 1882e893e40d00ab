// Where the data files the program ships (fonts, charts, help pages, the
// sample database) are found: the current directory first, so that a user's
// own copy wins; then `data/` beside the executable, as a build leaves them;
// then the installed share directory.
#pragma once

#include <string>
#include <vector>

namespace morv {

// The path of the first existing file of that name, or empty.
std::string LocateDataFile(const std::string& name);

// The places LocateDataFile looks, in order, for a message naming them.
std::vector<std::string> DataFileSearchPlaces();

}  // namespace morv
