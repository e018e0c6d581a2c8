// Picture files (".GRF"): a PCX image of the graphics video memory, version 5,
// run-length encoded, one bit per pixel per plane, followed by some rows of
// the saved text screen so that the data of the picture can be shown with it.
// Video memory is read and written in the adapter's own layout; a picture is
// meant to be shown on the kind of adapter that saved it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace files {

enum class PictureError : uint8_t {
  None = 0,
  NotFound = 1,    // "Datei nicht gefunden"
  ReadError = 2,   // "Lesefehler"
  WriteError = 3,  // "Schreibfehler"
  NotPcx = 4,      // "Keine gültige PCX-Datei"
};

constexpr std::string_view kSvgExtension = ".SVG";
constexpr size_t kPcxHeaderBytes = 128;
// The widest line of any adapter (Hercules: 90 bytes); wider files are refused.
constexpr size_t kLineBufferBytes = 90;
constexpr int kMaxPcxPlanes = 4;
constexpr int kMaxRunLength = 63;
constexpr uint8_t kRunMark = 0xC0;  // a byte with both top bits set counts a run
constexpr size_t kTextRowBytes = 160;
// Header fields at their offsets.
constexpr size_t kPcxBitsPerPixelOffset = 3;
constexpr size_t kPcxPlanesOffset = 65;
constexpr size_t kPcxBytesPerLineOffset = 66;
constexpr size_t kPcxTextRowsOffset = 127;

using PcxHeader = std::array<uint8_t, kPcxHeaderBytes>;

// The message of a picture error code (empty for None).
std::string_view PictureErrorText(PictureError error);
// The message window of a failed save, show or load; it closes after a key.
void ShowPictureError(PictureError error);

// The header of a picture of columns x0..x1 and rows y0..y1 on the current
// adapter, with `text_rows` text-screen rows appended.
PcxHeader BuildPcxHeader(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, uint8_t text_rows);
// Appends the run-length encoding of one line; runs never cross its end.
void EncodeLine(std::span<const uint8_t> line, std::vector<uint8_t>& out);

// Asks for a name (proposing CurrentFileName) and writes the picture from
// pixel row 0 to `last_row` with the first `text_rows` rows of SavedTextScreen,
// and `svg` (when given) beside it as name + ".SVG"; a failure is shown in a
// message window.
void SavePicture(uint16_t last_row, uint8_t text_rows, std::string_view svg = {});
// Writes name + ".SVG", replacing an old file only once it is complete.
PictureError WriteSvgFile(std::string_view name, std::string_view svg);
// Writes name + ".GRF". An old file of that name is replaced only when the
// whole picture was written; on any failure it stays and WriteError returns.
PictureError WritePictureFile(std::string_view name, uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1,
                              uint8_t text_rows);
// Draws the picture from the top left of the screen and, with text, loads its
// text rows into SavedTextScreen. A malformed file never writes outside video
// memory and the text-screen copy.
PictureError ReadPictureFile(std::string_view file_name, bool with_text);
// Shows the picture in graphics mode: space switches between the picture and
// its data, Esc ends; returns in text mode.
void ShowPictureFile(std::string_view file_name);

}  // namespace files
