// Printed pages as a PDF document, drawn with cairo in a monospaced face
// (DejaVu Sans Mono) stretched to each character's cell, so that the text
// stays text (searchable, copyable) and box characters join.
#pragma once
#include <string>
#include <vector>

#include "platform/printer/page_layout.h"

namespace platform {

// The PDF of `pages` in `pdf`, titled `title` (UTF-8; none when empty);
// false (and `error` says why) when cairo fails.
bool WritePdfDocument(const std::vector<PrintedPage>& pages, const std::string& title, std::string& pdf,
                      std::string& error);

}  // namespace platform
