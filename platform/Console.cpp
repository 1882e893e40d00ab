#include "platform/Console.h"

namespace morv {

Console& TheConsole() {
  static Console console;
  return console;
}

}  // namespace morv
