// The page has no cairo: printed pages are not turned into PDF there (the
// page offers each print as its byte stream), and a PDF destination fails
// with a reason.
#include "platform/printer/pdf_pages.h"

namespace platform {

bool WritePdfDocument(const std::vector<PrintedPage>& /*pages*/, const std::string& /*title*/, std::string& /*pdf*/,
                      std::string& error) {
  error = "the browser page writes no PDF";
  return false;
}

}  // namespace platform
