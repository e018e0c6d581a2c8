// Data files of the tasks' vectors.
#pragma once
#include <string>

namespace files {

// The name last typed at the file-name prompt, proposed again at the next save.
extern std::string CurrentFileName;

}  // namespace files
