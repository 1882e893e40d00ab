// Code page 437 and UTF-8: screen dumps, script texts and the tool's output.
#pragma once

#include <string>
#include <string_view>

namespace morv {

// The Unicode character each byte shows as.
extern const char32_t kCp437ToUnicode[256];

// The byte that shows `u`, -1 when none does; the blank is byte 32, never
// byte 0, which shows as a blank too.
int Cp437ByteOf(char32_t u);

std::string Cp437ToUtf8(std::string_view text);
void AppendCp437AsUtf8(std::string& out, std::string_view text);
// Characters without a code page byte, and malformed UTF-8, pass byte by byte.
std::string Utf8ToCp437(std::string_view text);

}  // namespace morv
