// Puts a band of rows of the OpenGL renderer's back buffer into the window
// and leaves the rest of what the window shows as it is, through
// GLX_MESA_copy_sub_buffer (Mesa's drivers under X11, the software
// rasteriser among them). A blink flip then costs the blinking rows rather
// than the whole window: under the software rasteriser, copying a
// window-sized texture into the back buffer and presenting it costs several
// times what a bare window's clear and present cost (docs/PERFORMANCE.md).
//
// It needs no back buffer that keeps its pixels from one frame to the next,
// which OpenGL does not promise: only rows just drawn are put, and the
// window keeps the rest of the picture last presented. Whatever takes that
// picture away (the window uncovered, resized) is followed by a whole
// present.
#pragma once

namespace morv {

class GlxRows {
 public:
  // Looks for the extension in the GL context current on this thread, which
  // is the renderer's once it is made. Works() is false where it is not had:
  // another GL driver, GL through EGL, Wayland, SDL's software renderer.
  GlxRows();
  ~GlxRows();
  GlxRows(const GlxRows&) = delete;
  GlxRows& operator=(const GlxRows&) = delete;

  bool Works() const { return copy_ != nullptr; }
  // Puts rows [top, top + rows) of the back buffer, `width` x `height`
  // pixels with rows counted from the top, drawn and flushed; false when it
  // cannot (the window must then be presented whole).
  bool Put(int top, int rows, int width, int height) const;

 private:
  void* library_ = nullptr;
  void* (*display_)() = nullptr;
  unsigned long (*drawable_)() = nullptr;
  void (*copy_)(void*, unsigned long, int, int, int, int) = nullptr;
};

}  // namespace morv
