# Compiler settings of the web build (Debian's emscripten): C++ exceptions,
# which the program's recovery jumps need and which Asyncify keeps working
# across the key waits, and the gaps of that tool chain's library filled.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its libc++ lacks std::bit_cast; the compiler's builtin does the same.
add_compile_options(-include ${CMAKE_SOURCE_DIR}/platform/web/BitCast.h)
