// Where a program started from the desktop menu keeps its files: a folder
// "Vekraum" in the user's documents folder (as the desktop's user-dirs.dirs
// names it), else in the home directory. Settings, data, pictures and prints
// then stay together instead of landing at the top of the home directory.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// The folder for a home directory and the text of user-dirs.dirs (empty when
// there is none); empty when the home directory is unknown.
std::string DesktopWorkingDirectory(std::string_view home, std::string_view user_dirs);

// Creates that folder when it is missing and makes it the working directory.
// On failure the working directory stays and `error` says why.
bool EnterDesktopWorkingDirectory(std::string& error);

}  // namespace platform
