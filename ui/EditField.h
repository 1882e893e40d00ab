// The one routine that reads the keyboard for every dialogue, and the routine
// that prints a text holding phonetic symbol codes the way the editor echoes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

// code: on entry the edit mode, on return the KeyResult of the key that ended
// the call. text: emptied on entry, what was typed on return.
void EditField(int16_t& code, std::string& text, int16_t requireText);

// Waits for one key (mode 40) and returns its KeyResult.
int16_t WaitKey();

void PrintPhonetic(std::string_view text);

// The KeyResult of a key code from PollKey: the character code, or minus the
// scan code for an extended key.
int16_t KeyResultOf(const std::string& keyCode);

}  // namespace morv
