/*
 * Converts the settings, which live in global variables, to and from a record of fixed byte
 * offsets, and moves that record between memory and disk. Loading applies a record only after all
 * its bytes have arrived, so a missing or short file leaves the current settings alone. Saving
 * writes a replacement file and commits it only after a successful write. Filling and applying
 * mirror each other field by field, so a change to the layout has to be made in both. On its way
 * the record passes through a buffer on the program's own heap.
 */
#include "config/config_file.h"

#include <algorithm>
#include <string_view>

#include "config/directories.h"
#include "config/settings.h"
#include "platform/cp437.h"
#include "platform/machine/console.h"
#include "platform/machine/dos_files.h"
#include "platform/machine/heap.h"
#include "platform/machine/machine.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/text_screen.h"

namespace config {
namespace {

// Offsets of the record's fields.
constexpr size_t kHeaderLength = 0;
// The 67 header bytes fill offsets 1 to 67; 68 to 70 are unused and stay zero.
constexpr size_t kHeaderText = 1;
constexpr size_t kTextColours = 71;
constexpr size_t kGraphicsColours = 82;
constexpr size_t kPrinterNumber = 88;
constexpr size_t kPrinterType = 90;
// The entries fill the 224 bytes up to offset 315, room for 28 entries of 8 bytes.
constexpr size_t kControlCodes = 91;
constexpr size_t kControlCodeEntry = 8;  // a length byte and 7 bytes
constexpr size_t kSpareMargin = 315;
constexpr size_t kLeftMargin = 316;
constexpr size_t kPrinterCharTable = 317;
// A two-byte word at offsets 573 and 574, the last of the 575 bytes.
constexpr size_t kBlinkCount = 573;

constexpr std::string_view kHeader = "\x08..Konfigurations-Datei des Programms ZORBAVEN von Brammelhofers..\x1A";
static_assert(kHeader.size() == 67);

// Low byte first: 1000 (0x03E8) is stored as E8 03. Writing byte by byte keeps the file format
// independent of the machine's byte order.
void PutWord(ConfigRecord& record, size_t offset, uint16_t value) {
  record[offset] = static_cast<uint8_t>(value & 0xFF);
  record[offset + 1] = static_cast<uint8_t>(value >> 8);
}

uint16_t GetWord(const ConfigRecord& record, size_t offset) {
  return static_cast<uint16_t>(record[offset] | (record[offset + 1] << 8));
}

// Both indexes count from 0, and all entries of type 0 come before those of type 1. Type 0, entry
// 2 starts at 91 + 2 * 8 = 107.
size_t EntryOffset(int type, int entry) {
  return kControlCodes +
         (static_cast<size_t>(type) * kControlCodeCount + static_cast<size_t>(entry)) * kControlCodeEntry;
}

constexpr std::string_view kFileName = "VEKRAUM.CFG";
constexpr int kNoMemoryExitCode = 1;

// Without room for the record buffer the program cannot start as configured.
[[noreturn]] void StopForLackOfMemory(platform::DosHandle handle) {
  // The file is closed before the message. As this function never returns, LoadConfiguration can
  // use its buffer without a further test.
  platform::DosClose(handle);
  screen::WriteText("Speicherplatz zum Einlesen der Konfigurationsdatei reicht nicht"_cp437);
  platform::ExitProgram(kNoMemoryExitCode);
}

void WaitForEnter() {
  // 13 is the carriage return of the Enter key; other keys are swallowed.
  while (platform::ConsoleReadKey() != 13) {
  }
}

void ReportReadError() {
  screen::WriteText("Fehler beim Einlesen der Konfigurationsdatei\r\n"_cp437);
  screen::WriteText("CR-Taste drücken"_cp437);
  WaitForEnter();
}

void ReportNoRoom(std::string_view first_line) {
  screen::WriteCentred(first_line, 20);
  screen::WriteCentred("beliebige Taste drücken"_cp437, 21);
  screen::GetKey(false);
}

}  // namespace

void FillConfigRecord(ConfigRecord& record) {
  // Callers may pass an uninitialised record. Clearing it first gives the header gap and the
  // unused tail of short control codes a defined content.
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
      // A longer code is cut, so the length byte agrees with the bytes that are copied behind it.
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
      // The length byte comes from the file and could be as high as 255; the limit keeps a damaged
      // one from pulling in the entries that follow.
      const size_t length = std::min<size_t>(record[at], kMaxControlCodeLength);
      ControlCodes[static_cast<size_t>(type)][static_cast<size_t>(entry)] =
          std::string(record.begin() + static_cast<std::ptrdiff_t>(at + 1),
                      record.begin() + static_cast<std::ptrdiff_t>(at + 1 + length));
    }
  }
  // Called once the printer type and the codes of both types have their new values; earlier it
  // would run on the old ones.
  SelectActiveControlCodes();
  SpareMargin = record[kSpareMargin];
  LeftMargin = record[kLeftMargin];
  std::copy_n(record.begin() + kPrinterCharTable, PrinterCharTable.size(), PrinterCharTable.begin());
  screen::BlinkCount = GetWord(record, kBlinkCount);
}

void LoadConfiguration() {
  platform::DosHandle handle = 0;
  // Any failure to open the file, not just its absence, silently keeps the current settings.
  if (platform::DosOpen(kFileName, platform::DosOpenMode::kRead, handle) != platform::DosError::kNone) return;
  const platform::HeapMark mark = platform::MarkHeap();
  const platform::FarPtr buffer = platform::Allocate(kConfigRecordSize);
  if (buffer.IsNull()) StopForLackOfMemory(handle);
  ConfigRecord record{};
  uint32_t count = 0;
  const platform::DosError read = platform::DosRead(handle, record, count);
  platform::DosClose(handle);
  // A read can succeed and still deliver too few bytes. A short file is refused as a whole, so
  // settings are never half replaced.
  if (read != platform::DosError::kNone || count < kConfigRecordSize) {
    ReportReadError();
  } else {
    platform::Store(buffer, record);
    ApplyConfigRecord(platform::Load<ConfigRecord>(buffer));
  }
  platform::ReleaseHeap(mark);
}

std::string ConfigurationPath(const std::string& start_directory) {
  std::string path = start_directory;
  // "C:\ZV\" and "C:\ZV" give the same path, and the root "C:\" does not end up with two
  // backslashes. An empty directory gives a path in the root of the current drive.
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path + "\\" + std::string(kFileName);
}

void SaveConfiguration() {
  const std::string path = ConfigurationPath(StartDirectory);
  const platform::HeapMark mark = platform::MarkHeap();
  // Reserved before the file is created, so a lack of memory leaves the disk untouched.
  const platform::FarPtr buffer = platform::Allocate(kConfigRecordSize);
  if (buffer.IsNull()) {
    ReportNoRoom("Platz im Hauptspeicher reicht nicht"_cp437);
    return;
  }
  // A file that cannot be created is reported as a full disk is: either way
  // the settings did not reach the disk.
  platform::DosHandle handle = 0;
  bool written = platform::DosCreateReplacement(path, handle) == platform::DosError::kNone;
  if (written) {
    ConfigRecord record;
    FillConfigRecord(record);
    platform::Store(buffer, record);
    record = platform::Load<ConfigRecord>(buffer);
    uint32_t count = 0;
    // The commit is attempted only after a successful write, so a failed write cannot replace the
    // old file.
    written = platform::DosWrite(handle, record, count) == platform::DosError::kNone &&
              platform::DosCommitReplacement(handle) == platform::DosError::kNone;
    // Closing drops the incomplete new file; the old one stays as it was.
    if (!written) platform::DosClose(handle);
  }
  if (!written) {
    // RunConfiguration asks its save question on row 20; clearing the row keeps remains of it from
    // showing beside the shorter message.
    screen::ClearRect(10, 20, 70, 20);
    ReportNoRoom("Platz reicht nicht"_cp437);
  }
  platform::ReleaseHeap(mark);
}

}  // namespace config
