// The three calls of utf8proc the program's Unicode reading makes, for the
// page, where utf8proc has no build: the browser's own Unicode support does
// the work (String.prototype.normalize for the canonical decomposition, the
// \p{..} classes for the general category), so the same Unicode data as in
// any page decides, not a table of ours.
#include <utf8proc.h>

#include <emscripten.h>

// clang-format off
EM_JS(int, morv_page_decompose, (const unsigned char* bytes, int length, int* out, int room), {
  let text;
  try {
    text = new TextDecoder('utf-8', { fatal: true }).decode(HEAPU8.subarray(bytes, bytes + length));
  } catch (e) {
    return -3;  // UTF8PROC_ERROR_INVALIDUTF8
  }
  const points = Array.from(text.normalize('NFD'), (c) => c.codePointAt(0));
  for (let i = 0; i < points.length && i < room; ++i) HEAP32[(out >> 2) + i] = points[i];
  return points.length;
});
EM_JS(int, morv_page_category, (int point), {
  const names = ['Cn', 'Lu', 'Ll', 'Lt', 'Lm', 'Lo', 'Mn', 'Mc', 'Me', 'Nd', 'Nl', 'No', 'Pc', 'Pd', 'Ps', 'Pe',
                 'Pi', 'Pf', 'Po', 'Sm', 'Sc', 'Sk', 'So', 'Zs', 'Zl', 'Zp', 'Cc', 'Cf', 'Cs', 'Co'];
  if (point < 0 || point > 0x10FFFF) return 0;
  const backslash = String.fromCharCode(92);  // a backslash would not survive the macro
  Module.morvCategories = Module.morvCategories ||
      names.map((name) => new RegExp('^' + backslash + 'p{gc=' + name + '}$', 'u'));
  const c = String.fromCodePoint(point);
  for (let i = 1; i < names.length; ++i)
    if (Module.morvCategories[i].test(c)) return i;
  return 0;
});
// clang-format on

extern "C" {

// Only the canonical decomposition (UTF8PROC_DECOMPOSE, UTF8PROC_STABLE) is
// asked for.
utf8proc_ssize_t utf8proc_decompose(const utf8proc_uint8_t* str, utf8proc_ssize_t strlen, utf8proc_int32_t* buffer,
                                    utf8proc_ssize_t bufsize, utf8proc_option_t /*options*/) {
  return morv_page_decompose(str, static_cast<int>(strlen), buffer, static_cast<int>(bufsize));
}

utf8proc_category_t utf8proc_category(utf8proc_int32_t codepoint) {
  return static_cast<utf8proc_category_t>(morv_page_category(codepoint));
}

utf8proc_ssize_t utf8proc_encode_char(utf8proc_int32_t c, utf8proc_uint8_t* dst) {
  if (c < 0) return 0;
  if (c < 0x80) {
    dst[0] = static_cast<utf8proc_uint8_t>(c);
    return 1;
  }
  if (c < 0x800) {
    dst[0] = static_cast<utf8proc_uint8_t>(0xC0 | (c >> 6));
    dst[1] = static_cast<utf8proc_uint8_t>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    dst[0] = static_cast<utf8proc_uint8_t>(0xE0 | (c >> 12));
    dst[1] = static_cast<utf8proc_uint8_t>(0x80 | ((c >> 6) & 0x3F));
    dst[2] = static_cast<utf8proc_uint8_t>(0x80 | (c & 0x3F));
    return 3;
  }
  if (c < 0x110000) {
    dst[0] = static_cast<utf8proc_uint8_t>(0xF0 | (c >> 18));
    dst[1] = static_cast<utf8proc_uint8_t>(0x80 | ((c >> 12) & 0x3F));
    dst[2] = static_cast<utf8proc_uint8_t>(0x80 | ((c >> 6) & 0x3F));
    dst[3] = static_cast<utf8proc_uint8_t>(0x80 | (c & 0x3F));
    return 4;
  }
  return 0;
}

}  // extern "C"
