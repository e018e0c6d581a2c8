/*
 * Holds the printer settings as globals. SetDefaultPrinterSettings fills in working values, while
 * ResetSettings leaves the codes empty and the character table zeroed. ActiveControlCodes is a
 * copy of one of the two sets, so SelectActiveControlCodes must run after a change to PrinterType
 * or ControlCodes.
 */
#include "config/settings.h"

namespace config {

uint16_t PrinterNumber = 0;
uint8_t PrinterType = 0;
uint8_t SpareMargin = 5;
uint8_t LeftMargin = 30;
std::array<ControlCodeSet, 2> ControlCodes;
ControlCodeSet ActiveControlCodes;
std::array<uint8_t, 256> PrinterCharTable{};

namespace {

using namespace std::string_literals;

// Needle printers speak an ESC/P-type command set, inkjet and laser printers PCL.
// clang-format off
ControlCodeSet NeedleDefaults() {
  // The s suffix keeps the zero byte in "S\0" as part of the code. The literals are split because
  // \x1B would otherwise take a following E or F as further hex digits.
  return {"\x1B" "E"s, "\x1B" "F"s, "\x1B" "S\0"s, "\x1B" "S\x01"s, "\x1B" "T"s, "\x1B" "T"s, ""s, ""s,
          "\x0F"s,     "\x12"s,     "\x1B" "U\x04"s, "\x1B" "U1"s, "\x1B" "2"s, "\x1B" "3\x18"s};
}

ControlCodeSet LaserDefaults() {
  return {"\x1B(s7B"s,  "\x1B(s0B"s,  "\x1B*p-24Y"s, "\x1B*p+12Y"s, "\x1B*p+24Y"s,
          "\x1B*p-12Y"s, "\x1B(s6V"s, "\x1B(s12V"s,  "\x1B(s16H"s,  "\x1B(s10H"s,
          "\x1B&k1W"s,  "\x1B&k0W"s,  "\x1B&l6D"s,   "\x1B&l9D"s};
}
// clang-format on

}  // namespace

void SelectActiveControlCodes() { ActiveControlCodes = ControlCodes[PrinterType == 1 ? 1 : 0]; }

void SetDefaultPrinterSettings() {
  PrinterNumber = 0;
  PrinterType = 0;
  SpareMargin = 5;
  LeftMargin = 30;
  ControlCodes = {NeedleDefaults(), LaserDefaults()};
  for (size_t k = 0; k < PrinterCharTable.size(); ++k) PrinterCharTable[k] = static_cast<uint8_t>(k);
  SelectActiveControlCodes();
}

void ResetSettings() {
  PrinterNumber = 0;
  PrinterType = 0;
  SpareMargin = 5;
  LeftMargin = 30;
  ControlCodes = {};
  ActiveControlCodes = {};
  PrinterCharTable = {};
}

}  // namespace config
