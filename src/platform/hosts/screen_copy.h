// Copies of the current display that a host makes at the user's request: a
// PNG in the working directory, numbered on, and the text screen as text.
#pragma once
#include <filesystem>
#include <string>

namespace platform {

// Writes the display, exactly as the headless host's --png does, to the first
// free VEKRAUM-NNN.png in `directory`; returns its path, or an empty path
// when none is free or it cannot be written.
std::filesystem::path WriteNumberedPicture(const std::filesystem::path& directory);

// The text screen as UTF-8, one line per row without trailing blanks; in a
// graphics mode the rows of text the picture shows, or nothing.
std::string ScreenText();

// A text longer than the screen that the text copy takes instead while it is
// set: the whole document a screen pages through, as UTF-8. Empty: none.
void SetCopyText(std::string utf8);
// What the text copy puts on the clipboard: the text set, else ScreenText().
std::string CopyText();

}  // namespace platform
