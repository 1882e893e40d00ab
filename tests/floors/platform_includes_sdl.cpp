// SDL outside the window back-end, spelled the way SDL's own flags expect: must not compile.
#include <SDL.h>
