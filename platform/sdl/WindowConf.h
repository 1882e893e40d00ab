// The window's own remembered choices, kept apart from the program's
// settings file (whose format both editions share): one file of the desktop's
// settings folder, $XDG_CONFIG_HOME/morvante/window.conf, else
// ~/.config/morvante/window.conf, with one "name=value" line a setting
// ("size=900x700", "lines=exact"). Lines the window does not know are kept
// when it writes, so a later build's settings survive an earlier one.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace morv {

// The file; empty when neither XDG_CONFIG_HOME (an absolute path) nor HOME
// is set.
std::string WindowConfPath();

// The file's settings, name to value, read once when the window opens: the
// last line for a name wins; none when the file is missing or unreadable.
using WindowSettings = std::map<std::string, std::string, std::less<>>;
WindowSettings ReadWindowSettings(const std::string& path);

// Sets `name` to `value`, keeping every other line, making the folder when
// missing; the file is written beside and renamed into place, so an
// interrupted write leaves the old one whole. False when it cannot be
// written, or when a file is there but cannot be read (its lines would be
// lost).
bool WriteWindowSetting(const std::string& path, std::string_view name, std::string_view value);

}  // namespace morv
