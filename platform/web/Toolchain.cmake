# Compiler settings of the web build (Debian's emscripten): C++ exceptions,
# which the program's recovery jumps need and which Asyncify keeps working
# across the key waits, and the gaps of that tool chain's library filled.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# At -Oz the tool chain inlines no function of its own accord; inlining the
# small ones (the containers' accessors) leaves Asyncify fewer calls to
# rewrite, and the page's code comes out smaller (915 KB against 968 KB).
add_compile_options(-finline-functions)
# Its libc++ lacks std::bit_cast; the compiler's builtin does the same.
add_compile_options(-include ${CMAKE_SOURCE_DIR}/platform/web/BitCast.h)
# utf8proc has no build for the page: its header (Debian's libutf8proc-dev)
# declares the calls, and platform/web/Utf8proc.cpp answers them with the
# browser's own Unicode support.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
if(NOT EXISTS /usr/include/utf8proc.h)
  message(FATAL_ERROR "the web build needs utf8proc.h of Debian's libutf8proc-dev")
endif()
file(CREATE_LINK /usr/include/utf8proc.h ${web_include}/utf8proc.h SYMBOLIC)
include_directories(SYSTEM ${web_include})
