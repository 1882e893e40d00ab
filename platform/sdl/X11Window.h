// What the X server itself says about the window, where SDL cannot know it.
//
// Without a window manager a request for full screen is never carried out,
// yet SDL takes the window for full screen and the display's size from then
// on, and lays out every picture for a window it does not have. These ask
// the server directly. Under another video system (Wayland, the dummy
// display) they know nothing and SDL's word is taken.
#pragma once

struct SDL_Window;

namespace morv {

// The window's size in pixels as the X server has it; false when unknown.
bool X11WindowSize(SDL_Window* window, int& width, int& height);

// Whether a window manager that carries out full-screen requests runs (one
// that announces itself the EWMH way). True when unknown.
bool X11HasWindowManager(SDL_Window* window);

}  // namespace morv
