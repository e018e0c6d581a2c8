// The user's settings besides the colour roles: printer port and type, the
// printer control codes, the margins, the printer character table.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace config {

constexpr int kControlCodeCount = 14;
constexpr size_t kMaxControlCodeLength = 7;

enum class PrinterKind : uint8_t { Needle = 0, InkjetOrLaser = 1 };

using ControlCodeSet = std::array<std::string, kControlCodeCount>;  // entries 1 to 14

extern uint16_t PrinterNumber;  // port 0, 1 or 2
extern uint8_t PrinterType;     // a PrinterKind
extern uint8_t SpareMargin;
extern uint8_t LeftMargin;
extern std::array<ControlCodeSet, 2> ControlCodes;
extern ControlCodeSet ActiveControlCodes;
extern std::array<uint8_t, 256> PrinterCharTable;

// The built-in defaults of the printer settings; ActiveControlCodes follow PrinterType.
void SetDefaultPrinterSettings();
void SelectActiveControlCodes();
// The printer settings as before SetDefaultPrinterSettings: no codes, no table.
void ResetSettings();

}  // namespace config
