// The learner's program: the window back-end and the program's run loop.
#include "frame/Frame.h"

int main() { return 0; }
