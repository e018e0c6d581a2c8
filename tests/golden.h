// Golden files: what a test leaves (a screen as text, attributes, a picture)
// compared with the file of the same name under tests/.
#pragma once
#include <string>

namespace testing_support {

// Compares `actual` with tests/PATH. On a mismatch writes PATH-ACTUAL (before
// the extension) beside it and returns a message saying how to accept it; ""
// when they are equal. With VEKRAUM_UPDATE_GOLDENS=1 in the environment the
// golden file is rewritten with `actual` instead, and the comparison passes.
std::string CompareGolden(const std::string& path, const std::string& actual);

}  // namespace testing_support
