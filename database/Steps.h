// The routines of the database side that hand control back to the browser,
// and where each tells it to go next. The browser runs them from one loop, so
// going back to an earlier step never nests a call.
#pragma once

#include <cstdint>
#include <string>

namespace morv {

// The rows of one page of the browser, at each level; the edits put the
// cursor on a page's last row by these.
inline constexpr int16_t kHeadlinesPerPage = 19;
inline constexpr int16_t kWordsPerPage = 10;

enum class BrowserStep {
  Redraw,   // draw the page again, then wait for keys
  KeyWait,  // wait for the next key over the page as it stands
  Prompt,   // the database prompt
  Leave,    // back to the main menu
  Chosen,   // selection mode: F8 with lessons selected
};

// The word entry form, headline or word by the browser's level; it hands an
// accepted entry to StoreHeadline or StoreWord.
BrowserStep RunWordForm();

BrowserStep StoreHeadline(const std::string& title);
BrowserStep StoreWord(const std::string& tibetan, const std::string& english);
BrowserStep DeletionDialogue();
BrowserStep DatabasePrompt();

// Says on row 4 that the loaded database is damaged (with a beep when asked).
void ShowDamaged(bool beep);

// When `count` records of the kind being inserted already fill the database:
// says "DATABASE FULL!" on row 4 and returns true.
bool RefusedAsFull(int16_t count);

// The database must be checked again (its files were just changed).
void ForgetDamageCheck();

}  // namespace morv
