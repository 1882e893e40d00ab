#include "platform/sdl/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(MORVANTE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define MORVANTE_ASK_X11 1
#endif

namespace morv {

#ifdef MORVANTE_ASK_X11
namespace {
bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}
}  // namespace

bool X11WindowSize(SDL_Window* window, int& width, int& height) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

bool X11HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &after, &data);
  const bool present = status == Success && type == XA_WINDOW && items == 1;
  if (data) XFree(data);
  return present;
}
#else
bool X11WindowSize(SDL_Window*, int&, int&) { return false; }
bool X11HasWindowManager(SDL_Window*) { return true; }
#endif

}  // namespace morv
