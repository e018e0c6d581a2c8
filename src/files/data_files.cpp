#include "files/data_files.h"

namespace files {

std::string CurrentFileName;

}  // namespace files
