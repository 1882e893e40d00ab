// The one routine that reads the keyboard for every dialogue, and the routine
// that prints a text holding phonetic symbol codes the way the editor echoes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morv {

// The edit modes: where an entry starts, how wide it may grow and which keys
// end it (the rows of kModes in EditField.cpp). The numbers are the program's
// own; every caller names the one it wants.
inline constexpr int16_t kModeAnyKey = 0;                // any key ends the call (also unknown modes)
inline constexpr int16_t kModeWrittenAnswer = 3;         // the quiz's written answer, row 10
inline constexpr int16_t kModeWrittenPhonetic = 4;       // ... in Amdo phonetics
inline constexpr int16_t kModeDrillAnswer = 5;           // the drill's answer, row 9
inline constexpr int16_t kModeDrillPhonetic = 6;         // ... in Amdo phonetics
inline constexpr int16_t kModeTibetanField = 9;          // the word form's Tibetan: Space types '+'
inline constexpr int16_t kModeEnglishField = 10;         // the word form's English
inline constexpr int16_t kModeComposerLetter = 11;       // the composer's first letter
inline constexpr int16_t kModeDeleteConfirm = 12;        // the deletion's question, row 4
inline constexpr int16_t kModeHeadlineField = 15;        // the word form's headline title
inline constexpr int16_t kModeRetryOrFail = 16;          // r or f after "Disk Not Ready"
inline constexpr int16_t kModeDatabaseName = 19;         // the database prompt: a full stop is refused
inline constexpr int16_t kModeChoiceKey = 23;            // 1 to 4 or Esc, the multiple choice
inline constexpr int16_t kModeComposerAfterStack = 25;   // a later letter; Delete erases a stack
inline constexpr int16_t kModeComposerAfterAchung = 26;  // ... Delete erases an a-chung
inline constexpr int16_t kModeComposerAfterWide = 27;    // ... Delete erases a wide stack
inline constexpr int16_t kModeKeyWait = 40;              // one key, the plain wait

// code: on entry the edit mode, on return the KeyResult of the key that ended
// the call. text: emptied on entry, what was typed on return.
void EditField(int16_t& code, std::string& text, int16_t requireText);

// Waits for one key (kModeKeyWait) and returns its KeyResult.
int16_t WaitKey();

void PrintPhonetic(std::string_view text);

// The KeyResult of a key code from PollKey: the character code, or minus the
// scan code for an extended key.
int16_t KeyResultOf(const std::string& keyCode);

}  // namespace morv
