#include "platform/Console.h"

#include "platform/PlatformState.h"

namespace morv {

Console& TheConsole() { return ThePlatform().console; }

DrawCache& TheDrawCache() { return ThePlatform().drawCache; }

}  // namespace morv
