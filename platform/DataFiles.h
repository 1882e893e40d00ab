// Where the data files the program ships (fonts, charts, help pages, the
// sample database) are found: the current directory first, so that a user's
// own copy wins; then the share directory beside the executable's bin/
// (../share/morvante), so that an installed tree still works after it was
// moved; then `data/` beside the executable, as a build leaves them; then the
// share directory of the configured install prefix.
//
// The build's data comes before the configured prefix, so a build never
// reads the data of an older install.
#pragma once

#include <string>
#include <vector>

namespace morv {

// The path of the first existing file of that name, or empty.
std::string LocateDataFile(const std::string& name);

// The places LocateDataFile looks, in order and without repeats, for a
// message naming them: the current directory and those of the others that
// are folders (an install has no data/ beside its bin/, a build no share/).
std::vector<std::string> DataFileSearchPlaces();

}  // namespace morv
