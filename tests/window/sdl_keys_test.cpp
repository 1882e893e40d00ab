// The window back-end's key table, key by key: every key the scenario scripts
// can name must reach the program from the window as the same key code, so
// that what the headless runs prove holds for a learner at the keyboard.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Console.h"
#include "platform/HeadlessBackend.h"
#include "platform/KeyCodes.h"
#include "platform/sdl/SdlBackend.h"

namespace morv {
namespace {

TEST(WindowKeys, EveryNamedKeyArrivesAsTheScriptsName) {
  const struct {
    const char* name;
    int key;
    int modifiers;
  } cases[] = {
      {"Enter", SDLK_RETURN, 0},
      {"Enter", SDLK_KP_ENTER, 0},
      {"Esc", SDLK_ESCAPE, 0},
      {"Backspace", SDLK_BACKSPACE, 0},
      {"Tab", SDLK_TAB, 0},
      {"Up", SDLK_UP, 0},
      {"Down", SDLK_DOWN, 0},
      {"Left", SDLK_LEFT, 0},
      {"Right", SDLK_RIGHT, 0},
      {"PgUp", SDLK_PAGEUP, 0},
      {"PgDn", SDLK_PAGEDOWN, 0},
      {"Home", SDLK_HOME, 0},
      {"End", SDLK_END, 0},
      {"Insert", SDLK_INSERT, 0},
      {"Delete", SDLK_DELETE, 0},
      {"F1", SDLK_F1, 0},
      {"F2", SDLK_F2, 0},
      {"F3", SDLK_F3, 0},
      {"F4", SDLK_F4, 0},
      {"F5", SDLK_F5, 0},
      {"F6", SDLK_F6, 0},
      {"F7", SDLK_F7, 0},
      {"F8", SDLK_F8, 0},
      {"F9", SDLK_F9, 0},
      {"F10", SDLK_F10, 0},
      {"Alt+E", SDLK_e, KMOD_LALT},
      {"Alt+K", SDLK_k, KMOD_LALT},
      {"Alt+S", SDLK_s, KMOD_RALT},
      {"Alt+W", SDLK_w, KMOD_LALT},
      {"Alt+X", SDLK_x, KMOD_LALT},
      // The keypad moves the cursor while Num Lock is off.
      {"Up", SDLK_KP_8, 0},
      {"Down", SDLK_KP_2, 0},
      {"Left", SDLK_KP_4, 0},
      {"Right", SDLK_KP_6, 0},
      {"Home", SDLK_KP_7, 0},
      {"End", SDLK_KP_1, 0},
      {"PgUp", SDLK_KP_9, 0},
      {"PgDn", SDLK_KP_3, 0},
      {"Insert", SDLK_KP_0, 0},
      {"Delete", SDLK_KP_PERIOD, 0},
  };
  for (const auto& c : cases) {
    const auto named = KeyCodeFromName(c.name);
    ASSERT_TRUE(named) << c.name;
    EXPECT_EQ(SdlBackend::KeyCodeFor(c.key, c.modifiers), *named) << c.name << " from SDL key " << c.key;
  }
}

// Alt with every letter gives the letter key's PC scan code.
TEST(WindowKeys, AltWithEachLetter) {
  const char* const rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  const int firstScan[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; rows[r][i]; ++i) {
      const char letter = rows[r][i];
      EXPECT_EQ(SdlBackend::KeyCodeFor(SDLK_a + (letter - 'a'), KMOD_LALT),
                ExtendedKey(static_cast<uint8_t>(firstScan[r] + i)))
          << "Alt+" << letter;
    }
}

// Keys that give no key code of their own: they arrive as typed text (or not
// at all), so a code here would type them twice.
TEST(WindowKeys, KeysWithoutACodeOfTheirOwn) {
  const struct {
    const char* what;
    int key;
    int modifiers;
    std::string code;
  } cases[] = {
      {"a plain letter", SDLK_e, 0, ""},
      {"AltGr with a letter types a character", SDLK_e, KMOD_RALT | KMOD_MODE, ""},
      {"a keypad digit with Num Lock on", SDLK_KP_8, KMOD_NUM, ""},
      {"the keypad's full stop with Num Lock on", SDLK_KP_PERIOD, KMOD_NUM, ""},
      {"F11", SDLK_F11, 0, ""},
      {"Shift+Tab, the back tab", SDLK_TAB, KMOD_LSHIFT, ExtendedKey(15)},
  };
  for (const auto& c : cases) EXPECT_EQ(SdlBackend::KeyCodeFor(c.key, c.modifiers), c.code) << c.what;
}

// Typed text, through the window's own event handling on SDL's dummy
// display: each character the code page has in its printable part is its
// byte; one no key of the keyboard gives types nothing, as in the runner's
// `type` and the web page.
TEST(WindowKeys, TypedTextArrivesAsItsCodePageBytes) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlBackend backend("keys");
  const Console console;
  const struct {
    const char* what;
    const char* text;
    std::vector<std::string> keys;
  } cases[] = {
      {"a tilde", "~", {"~"}},
      {"letters and a blank", "a b", {"a", " ", "b"}},
      {"a letter of the code page's upper half", "\u00e9", {"\x82"}},
      {"a heart, the picture of byte 3", "\u2665", {}},
      {"the picture of byte 127", "\u2302", {}},
      {"a letter the code page lacks", "\u0f40", {}},
  };
  for (const auto& c : cases) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, c.text, sizeof event.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    std::vector<std::string> keys;
    while (auto key = backend.NextKey(console)) keys.push_back(*key);
    EXPECT_EQ(keys, c.keys) << c.what;
  }
}

}  // namespace
}  // namespace morv
