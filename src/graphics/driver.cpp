/*
 * Decides which display adapter the run uses and publishes its geometry, drawing routines and font
 * for the other graphics code. The kind comes from the first command-line parameter or, failing
 * that, from detection; it selects a row of the geometry table, which is copied into
 * DisplayGeometry. That copy is changeable, since off-screen drawing replaces its segment, while
 * the table stays constant. Start-up has to run before text is drawn, because glyphs are read from
 * FontBuffer and drawn through the routines in the record. A missing adapter, table row or font
 * ends the program with a message.
 */
#include "graphics/driver.h"

#include <span>
#include <string>

#include "graphics/graphics_text.h"
#include "graphics/primitives.h"
#include "platform/cp437.h"
#include "platform/machine/console.h"
#include "platform/machine/display_adapter.h"
#include "platform/machine/dos_files.h"
#include "platform/machine/machine.h"

namespace graphics {

namespace {

// The attribute of the text screen at start-up, in which the driver's
// messages appear.
constexpr uint8_t kStartAttribute = 0x07;
// The length of the longest switch, "/CGAMED".
constexpr size_t kSwitchLength = 7;

struct GeometryRow {
  int16_t kind;
  DisplayGeometryRecord geometry;
};

// The VGA row must stay at index 3, which the initial state and ResetGraphicsDriver use. On EGA
// and VGA PlaneSize is 80 bytes times the pixel rows: 80 * 350 = 28000 and 80 * 480 = 38400.
// TextRowPitch exceeds GlyphHeight on VGA, where a 16-row glyph sits in a 19-line cell.
constexpr std::array kGeometryTable = {
    GeometryRow{3,
                {639, 349, 26, 22, 0.68, 0xA000, 28000, 2500, 14, 14, "Herc.FON", DrawGlyphAtCellPlanar,
                 DrawGlyphAtPixelPlanar, PutPixelPlanar}},
    GeometryRow{7,
                {719, 349, 32, 22, 0.68, 0xB000, 32768, 1500, 14, 14, "Herc.FON", DrawGlyphAtCellHercules,
                 DrawGlyphAtPixelOneBit, PutPixelOneBit}},
    GeometryRow{8,
                {639, 399, 26, 26, 0.6, 0xB800, 32768, 2500, 16, 16, "VGA.FON", DrawGlyphAtCellOlivetti,
                 DrawGlyphAtPixelOneBit, PutPixelOneBit}},
    GeometryRow{9,
                {639, 479, 28, 28, 1.0, 0xA000, 38400, 2500, 16, 19, "VGA.FON", DrawGlyphAtCellPlanar,
                 DrawGlyphAtPixelPlanar, PutPixelPlanar}},
    GeometryRow{11,
                {319, 199, 13, 12, 1.0, 0xB800, 16384, 1500, 8, 8, "CGAMed.FON", DrawGlyphAtCellCga,
                 DrawGlyphAtPixelCga, PutPixelTwoBit}},
};

struct AdapterSwitch {
  std::string_view name;
  int16_t kind;
};

// Names are in upper case because SwitchName converts the parameter before the comparison.
constexpr std::array kAdapterSwitches = {
    AdapterSwitch{"/CGA", 1}, AdapterSwitch{"/EGA", 3}, AdapterSwitch{"/HERC", 7},
    AdapterSwitch{"/OLI", 8}, AdapterSwitch{"/VGA", 9}, AdapterSwitch{"/CGAMED", 11},
};

constexpr std::array<std::string_view, 6> kAdapterHelp = {
    "/CGA  für CGA-Karte"_cp437,      "/EGA  für EGA-Karte"_cp437, "/HERC für Hercules-Karte"_cp437,
    "/OLI  für Olivetti-Karte"_cp437, "/VGA  für VGA-Karte"_cp437, "/CGAMed für CGA-Karte-Med"_cp437,
};

// 256 glyphs of 16, 14 or 8 bytes. The largest fills FontBuffer exactly, so a larger size here
// would need a larger buffer.
constexpr std::array<uint32_t, 3> kFontSizes = {4096, 3584, 2048};

void WriteLine(std::string_view text) {
  platform::ConsoleWrite(text, kStartAttribute);
  platform::ConsoleWrite("\r\n", kStartAttribute);
}

// The parameter cut to 7 characters, characters 2 to 7 in upper case.
std::string SwitchName(std::string parameter) {
  // "/cgamedium" becomes "/CGAMED" and matches, but "/vgax" becomes "/VGAX" and does not: shorter
  // switches must be exact. An empty parameter stays empty.
  parameter = parameter.substr(0, kSwitchLength);
  for (size_t i = 1; i < parameter.size(); ++i) {
    if (parameter[i] >= 'a' && parameter[i] <= 'z') parameter[i] = static_cast<char>(parameter[i] - 'a' + 'A');
  }
  return parameter;
}

[[noreturn]] void StopWithoutAdapter() {
  platform::ConsoleClearWindow(kStartAttribute);
  WriteLine("Bitte Grafikkarte als Kommandozeilen-Parameter angeben");
  WriteLine("");
  for (const std::string_view line : kAdapterHelp) WriteLine(line);
  platform::ExitProgram(1);
}

// Reached for a kind without a table row, such as a detected driver number 4.
[[noreturn]] void StopForUnsupportedKind(int16_t kind) {
  WriteLine(std::string("für Grafikkarte "_cp437) + std::to_string(kind) + " nicht eingerichtet");
  platform::ExitProgram(2);
}

}  // namespace

AdapterKind CurrentAdapter = AdapterKind::Vga;
DisplayGeometryRecord DisplayGeometry = kGeometryTable[3].geometry;
std::array<uint16_t, kMaxScanLines> ScanLineOffset{};
std::array<uint8_t, kFontBufferBytes> FontBuffer{};
bool OutOfMemory = false;
uint8_t GraphicsTextColour = 7;

std::optional<DisplayGeometryRecord> GeometryOf(int16_t kind) {
  for (const GeometryRow& row : kGeometryTable) {
    if (row.kind == kind) return row.geometry;
  }
  return std::nullopt;
}

bool IsPlanar() { return CurrentAdapter == AdapterKind::Ega || CurrentAdapter == AdapterKind::Vga; }
int PlaneCount() { return IsPlanar() ? 4 : 1; }
// Hercules: 720 pixels at 8 to a byte make 90. CGA: 320 pixels at 4 to a byte make 80.
int BytesPerRow() { return CurrentAdapter == AdapterKind::Hercules ? 90 : 80; }

int16_t SelectAdapter() {
  // 0 stands for no choice yet; an unknown parameter leaves it at 0 and so leads to detection, not
  // to an error.
  int16_t kind = 0;
  if (platform::ParamCount() >= 1) {
    const std::string name = SwitchName(platform::ParamStr(1));
    for (const AdapterSwitch& entry : kAdapterSwitches) {
      if (name == entry.name) kind = entry.kind;
    }
  }
  if (kind == 0) {
    const int16_t detected = platform::DetectGraphicsDriver();
    if (detected == platform::kDriverNotDetected) StopWithoutAdapter();
    kind = detected;
  }
  return kind;
}

void LoadFont(std::string_view file_name) {
  // Cleared first, so that a file of another size leaves blank glyphs and no remains of an earlier
  // font.
  FontBuffer.fill(0);
  platform::DosHandle handle = 0;
  if (platform::DosOpenDataFile(file_name, handle) != platform::DosError::kNone) {
    WriteLine("Zeichensatz " + std::string(file_name) + " nicht gefunden");
    WriteLine("Das Programm wird abgebrochen");
    platform::ExitProgram(2);
  }
  uint32_t size = 0;
  if (platform::DosFileSize(handle, size) == platform::DosError::kNone) {
    for (const uint32_t accepted : kFontSizes) {
      // The exact size also bounds the read to the buffer.
      if (size != accepted) continue;
      uint32_t count = 0;
      platform::DosRead(handle, std::span<uint8_t>(FontBuffer.data(), size), count);
    }
  }
  platform::DosClose(handle);
}

void StartGraphicsDriver() {
  int16_t kind = SelectAdapter();
  // The table has no row for kind 1, so both "/CGA" and a detected CGA must be converted before
  // the lookup.
  if (kind == kKindCga) kind = static_cast<int16_t>(AdapterKind::CgaMedium);
  const std::optional<DisplayGeometryRecord> geometry = GeometryOf(kind);
  // Checked before the cast below, so that CurrentAdapter receives just kinds from the table,
  // which are the values of AdapterKind.
  if (!geometry) StopForUnsupportedKind(kind);
  CurrentAdapter = static_cast<AdapterKind>(kind);
  DisplayGeometry = *geometry;
  // The font name and the clip limits come from DisplayGeometry, so both steps follow its
  // assignment.
  LoadFont(DisplayGeometry.FontFile);
  SetClipRect(0, 0, static_cast<int16_t>(DisplayGeometry.MaxX), static_cast<int16_t>(DisplayGeometry.MaxY));
}

void ResetGraphicsDriver() {
  CurrentAdapter = AdapterKind::Vga;
  DisplayGeometry = kGeometryTable[3].geometry;
  ScanLineOffset.fill(0);
  FontBuffer.fill(0);
  OutOfMemory = false;
  GraphicsTextColour = 7;
}

bool HasTwoColourGraphics() {
  return CurrentAdapter == AdapterKind::Hercules || CurrentAdapter == AdapterKind::Olivetti;
}

}  // namespace graphics
