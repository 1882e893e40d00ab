#include "platform/sdl/GlxPart.h"

#include <SDL.h>

#if defined(MORVANTE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <algorithm>
#include <string_view>
#define MORVANTE_ASK_GLX 1
#endif

namespace morv {

#ifdef MORVANTE_ASK_GLX
namespace {

bool Lists(std::string_view extensions, std::string_view name) {
  for (size_t at = 0; at < extensions.size();) {
    const size_t end = std::min(extensions.find(' ', at), extensions.size());
    if (extensions.substr(at, end - at) == name) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

GlxPart::GlxPart() {
  // The library SDL loaded for its renderer; none is loaded here, so where
  // SDL draws without GLX nothing is found.
  library_ = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
  if (!library_) return;
  using Query = const char* (*)(Display*, int);
  using Lookup = void* (*)(const unsigned char*);
  const auto query = reinterpret_cast<Query>(dlsym(library_, "glXQueryExtensionsString"));
  const auto lookup = reinterpret_cast<Lookup>(dlsym(library_, "glXGetProcAddressARB"));
  display_ = reinterpret_cast<void* (*)()>(dlsym(library_, "glXGetCurrentDisplay"));
  drawable_ = reinterpret_cast<unsigned long (*)()>(dlsym(library_, "glXGetCurrentDrawable"));
  if (!query || !lookup || !display_ || !drawable_) return;
  // No current drawable: the renderer's context is not GLX's.
  auto* display = static_cast<Display*>(display_());
  if (!display || !drawable_()) return;
  const char* extensions = query(display, XDefaultScreen(display));
  if (!extensions || !Lists(extensions, "GLX_MESA_copy_sub_buffer")) return;
  copy_ = reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(
      lookup(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
}

GlxPart::~GlxPart() {
  if (library_) dlclose(library_);
}

bool GlxPart::Put(int x, int y, int w, int h, int height) const {
  if (!copy_) return false;
  void* display = display_();
  const unsigned long drawable = drawable_();
  if (!display || !drawable) return false;
  // GL counts rows from the bottom.
  copy_(display, drawable, x, height - y - h, w, h);
  return true;
}
#else
GlxPart::GlxPart() = default;
GlxPart::~GlxPart() = default;
bool GlxPart::Put(int, int, int, int, int) const { return false; }
#endif

}  // namespace morv
