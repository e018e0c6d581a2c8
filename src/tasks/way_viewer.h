// The way of a result on the text screen, page by page: ↑/↓ a row, PgUp/PgDn
// a page, Home/End to its ends, "D" prints it whole, Esc returns to the
// result screen exactly as it was. While it is shown, the host's text copy
// (Shift+F12) takes the whole way.
#pragma once

#include "tasks/way_text.h"

namespace tasks {

// The rows of the way a page shows.
constexpr int kWayPageRows = 21;

void ShowWay(const Way& way);

// The way as UTF-8 text: the title, a blank line, every line.
std::string WayAsUtf8(const Way& way);

}  // namespace tasks
