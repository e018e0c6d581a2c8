// The table of error messages and the message windows that show them.
#pragma once
#include <cstdint>
#include <string_view>

namespace screen {

using ErrorCode = uint8_t;

constexpr uint32_t kErrorBeepHz = 1500;

// The text of an error code; codes outside 0 to 22 give "nicht beschriebener Fehler".
std::string_view ErrorMessageText(ErrorCode code);
// Opens a one-line window with the code's text centred on `column`; the window
// stays open for the caller to close.
void ShowErrorMessage(uint8_t column, uint8_t row, ErrorCode code);
void ShowOutOfMemory();

}  // namespace screen
