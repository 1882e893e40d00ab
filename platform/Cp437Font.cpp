// Placeholder until the font is converted from a console font package.
#include "platform/Cp437Font.h"

namespace morv {
const uint8_t kCp437Font[256][14] = {};
}
