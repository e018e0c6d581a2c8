#include "config/config_file.h"

#include <algorithm>
#include <string_view>

#include "config/settings.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"

namespace config {
namespace {

// Offsets of the record's fields.
constexpr size_t kHeaderLength = 0;
constexpr size_t kHeaderText = 1;
constexpr size_t kTextColours = 71;
constexpr size_t kGraphicsColours = 82;
constexpr size_t kPrinterNumber = 88;
constexpr size_t kPrinterType = 90;
constexpr size_t kControlCodes = 91;
constexpr size_t kControlCodeEntry = 8;  // a length byte and 7 bytes
constexpr size_t kSpareMargin = 315;
constexpr size_t kLeftMargin = 316;
constexpr size_t kPrinterCharTable = 317;
constexpr size_t kBlinkCount = 573;

constexpr std::string_view kHeader =
    "\x08..Konfigurations-Datei des Programms ZORBAVEN von Brammelhofers..\x1A";
static_assert(kHeader.size() == 67);

void PutWord(ConfigRecord& record, size_t offset, uint16_t value) {
  record[offset] = static_cast<uint8_t>(value & 0xFF);
  record[offset + 1] = static_cast<uint8_t>(value >> 8);
}

uint16_t GetWord(const ConfigRecord& record, size_t offset) {
  return static_cast<uint16_t>(record[offset] | (record[offset + 1] << 8));
}

size_t EntryOffset(int type, int entry) {
  return kControlCodes + (static_cast<size_t>(type) * kControlCodeCount + static_cast<size_t>(entry)) * kControlCodeEntry;
}

}  // namespace

void FillConfigRecord(ConfigRecord& record) {
  record.fill(0);
  record[kHeaderLength] = static_cast<uint8_t>(kHeader.size());
  std::copy(kHeader.begin(), kHeader.end(), record.begin() + kHeaderText);
  std::copy(screen::TextColours.begin(), screen::TextColours.end(), record.begin() + kTextColours);
  std::copy(screen::GraphicsColours.begin(), screen::GraphicsColours.end(), record.begin() + kGraphicsColours);
  PutWord(record, kPrinterNumber, PrinterNumber);
  record[kPrinterType] = PrinterType;
  for (int type = 0; type < 2; ++type) {
    for (int entry = 0; entry < kControlCodeCount; ++entry) {
      const std::string& code = ControlCodes[static_cast<size_t>(type)][static_cast<size_t>(entry)];
      const size_t length = std::min(code.size(), kMaxControlCodeLength);
      const size_t at = EntryOffset(type, entry);
      record[at] = static_cast<uint8_t>(length);
      std::copy_n(code.begin(), length, record.begin() + static_cast<std::ptrdiff_t>(at + 1));
    }
  }
  record[kSpareMargin] = SpareMargin;
  record[kLeftMargin] = LeftMargin;
  std::copy(PrinterCharTable.begin(), PrinterCharTable.end(), record.begin() + kPrinterCharTable);
  PutWord(record, kBlinkCount, screen::BlinkCount);
}

void ApplyConfigRecord(const ConfigRecord& record) {
  std::copy_n(record.begin() + kTextColours, screen::kTextRoleCount, screen::TextColours.begin());
  screen::SetAttribute(screen::Colour(screen::TextRole::StandardColour));
  std::copy_n(record.begin() + kGraphicsColours, screen::kGraphicsRoleCount, screen::GraphicsColours.begin());
  PrinterNumber = GetWord(record, kPrinterNumber);
  PrinterType = record[kPrinterType];
  for (int type = 0; type < 2; ++type) {
    for (int entry = 0; entry < kControlCodeCount; ++entry) {
      const size_t at = EntryOffset(type, entry);
      const size_t length = std::min<size_t>(record[at], kMaxControlCodeLength);
      ControlCodes[static_cast<size_t>(type)][static_cast<size_t>(entry)] =
          std::string(record.begin() + static_cast<std::ptrdiff_t>(at + 1),
                      record.begin() + static_cast<std::ptrdiff_t>(at + 1 + length));
    }
  }
  SelectActiveControlCodes();
  SpareMargin = record[kSpareMargin];
  LeftMargin = record[kLeftMargin];
  std::copy_n(record.begin() + kPrinterCharTable, PrinterCharTable.size(), PrinterCharTable.begin());
  screen::BlinkCount = GetWord(record, kBlinkCount);
}

}  // namespace config
