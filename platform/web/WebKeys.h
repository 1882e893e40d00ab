// The key codes of the page's key presses, as the window gives them: a
// browser reports a key by its `key` text ("ArrowUp", "F1", "a", "é") and
// the modifiers held.
#pragma once

#include <string>
#include <string_view>

namespace morv {

enum WebModifier { kWebShift = 1, kWebCtrl = 2, kWebAlt = 4, kWebMeta = 8, kWebAltGraph = 16 };

// The key code of a key press (see PollKey), or empty when the program does
// not take the key: the browser then keeps it (Ctrl and Cmd shortcuts, F11,
// F12, characters that code page 437 lacks). `code` is the physical key
// ("KeyA"), used for Alt+letter where the layout gives Alt another letter.
std::string WebKeyCode(std::string_view key, std::string_view code, int modifiers);

}  // namespace morv
