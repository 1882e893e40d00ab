// SDL outside the window back-end, spelled through the system include folder: must not compile.
#include <SDL2/SDL.h>
