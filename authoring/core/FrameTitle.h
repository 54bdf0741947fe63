#pragma once
// The main window's title: which show is open and whether it has changes.

#include <string>

namespace authoring {

/// What the window and the save question call a show with neither file nor title.
inline constexpr const char* kUntitledShow = "Untitled";

/// "Holiday/show.ini[*] - Montarra" for a show file, the folder it lies in
/// first, so two shows called show.ini can be told apart in the task bar;
/// "<title>[*] - Montarra" for a show without a file ("Untitled" when it has
/// no title either). "[*]" is where the window system puts the modified mark; a
/// "[*]" inside a name is doubled so that it stays text.
std::string FrameTitle(const std::string& pathName, const std::string& title);

} // namespace authoring
