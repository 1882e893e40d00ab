// A file of the database floor that reaches for the program floor by a path
// relative to its own folder: must not compile.
#include "../program/Menus.h"
