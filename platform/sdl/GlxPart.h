// Puts a rectangle of the OpenGL renderer's back buffer into the window and
// leaves the rest of what the window shows as it is, through
// GLX_MESA_copy_sub_buffer (Mesa's drivers under X11, the software
// rasteriser among them). A blink flip then costs the blinking text rather
// than the whole window: under the software rasteriser, copying a
// window-sized texture into the back buffer and presenting it costs several
// times what a bare window's clear and present cost (docs/PERFORMANCE.md).
//
// It needs no back buffer that keeps its pixels from one frame to the next,
// which OpenGL does not promise: only pixels just drawn are put, and the
// window keeps the rest of the picture last presented. Whatever takes that
// picture away (the window uncovered, resized) is followed by a whole
// present.
#pragma once

namespace morv {

class GlxPart {
 public:
  // Looks for the extension in the GL context current on this thread, which
  // is the renderer's once it is made. Works() is false where it is not had:
  // another GL driver, GL through EGL, Wayland, SDL's software renderer.
  GlxPart();
  ~GlxPart();
  GlxPart(const GlxPart&) = delete;
  GlxPart& operator=(const GlxPart&) = delete;

  bool Works() const { return copy_ != nullptr; }
  // Puts the rectangle at (x, y) of w x h pixels, drawn and flushed, of the
  // back buffer `height` pixels high (rows counted from the top); false when
  // it cannot (the window must then be presented whole).
  bool Put(int x, int y, int w, int h, int height) const;

 private:
  void* library_ = nullptr;
  void* (*display_)() = nullptr;
  unsigned long (*drawable_)() = nullptr;
  void (*copy_)(void*, unsigned long, int, int, int, int) = nullptr;
};

}  // namespace morv
