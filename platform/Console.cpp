#include "platform/Console.h"

#include "platform/PlatformState.h"

namespace morv {

Console& TheConsole() { return ThePlatform().console; }

}  // namespace morv
