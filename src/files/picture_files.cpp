#include "files/picture_files.h"

#include <algorithm>
#include <optional>
#include <string>

#include "files/data_files.h"
#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics/modes.h"
#include "platform/cp437.h"
#include "platform/machine/dos_files.h"
#include "platform/machine/heap.h"
#include "platform/machine/memory.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace files {

namespace {

using platform::DosError;
using platform::DosHandle;
using screen::KeyCode;
using screen::TextRole;
namespace keys = screen::keys;

constexpr std::string_view kPictureExtension = ".GRF";

// The 24-byte slots of the picture error texts, by code.
constexpr std::array<std::string_view, 5> kPictureErrorTexts = {
    "", "Datei nicht gefunden", "Lesefehler", "Schreibfehler", "Keine gültige PCX-Datei"_cp437,
};

// Red, green and blue of the 16 EGA/VGA colours.
constexpr std::array<uint8_t, 48> kSixteenColourPalette = {
    0,   0,   0,    // 0 black
    0,   0,   170,  // 1 blue
    0,   170, 0,    // 2 green
    0,   170, 170,  // 3 cyan
    170, 0,   0,    // 4 red
    170, 0,   170,  // 5 magenta
    170, 85,  0,    // 6 brown, as the screen shows it
    170, 170, 170,  // 7 light grey
    85,  85,  85,   // 8 dark grey
    85,  85,  255,  // 9 light blue
    85,  255, 85,   // 10 light green
    85,  255, 255,  // 11 light cyan
    255, 85,  85,   // 12 light red
    255, 85,  255,  // 13 light magenta
    255, 255, 85,   // 14 yellow
    255, 255, 255,  // 15 white
};
constexpr size_t kPaletteOffset = 16;
// The colours of the four-colour CGA picture, 0 to 3, among the sixteen.
constexpr std::array<size_t, 4> kCgaPictureColours = {0, 10, 12, 14};
constexpr uint8_t kOneBitPixels = 1;
constexpr uint8_t kCgaBitsPerPixel = 2;
constexpr uint8_t kMonochromePaletteByte = 255;

constexpr size_t kImageChunkBytes = 256;
constexpr size_t kTextScreenBytes = kTextRowBytes * screen::kScreenRows;
constexpr uint8_t kBackgroundBits = 0x70;

using LineBuffer = std::array<uint8_t, kLineBufferBytes>;

uint16_t HeaderWord(const PcxHeader& header, size_t offset) {
  return static_cast<uint16_t>(header[offset] | header[offset + 1] << 8);
}

void PutHeaderWord(PcxHeader& header, size_t offset, uint16_t value) {
  header[offset] = static_cast<uint8_t>(value & 0xFF);
  header[offset + 1] = static_cast<uint8_t>(value >> 8);
}

bool IsCgaMedium() { return graphics::CurrentAdapter == graphics::AdapterKind::CgaMedium; }

// On the four-colour CGA mode in graphics the roles cannot be shown, so fixed
// colour pairs take their place.
void PushRoleOrPair(TextRole role, uint8_t foreground, uint8_t background) {
  if (screen::GraphicsActive && IsCgaMedium()) {
    screen::PushColour(foreground, background);
  } else {
    screen::PushAttribute(screen::Colour(role));
  }
}

bool WriteAll(DosHandle handle, std::span<const uint8_t> bytes) {
  uint32_t count = 0;
  return platform::DosWrite(handle, bytes, count) == DosError::kNone && count == bytes.size();
}

// Rows y0..y1 of every plane as encoded lines, then the text rows; false on
// the first failed write.
bool WriteImageAndText(DosHandle handle, const PcxHeader& header, uint16_t x0, int y0, int y1, int line_bytes) {
  const int planes = header[kPcxPlanesOffset];
  const size_t bytes_per_line = HeaderWord(header, kPcxBytesPerLineOffset);
  LineBuffer line{};
  std::vector<uint8_t> encoded;
  for (int y = y0; y <= y1; ++y) {
    const platform::FarPtr source{graphics::DisplayGeometry.VideoSegment,
                                  static_cast<uint16_t>(graphics::ScanLineOffset[static_cast<size_t>(y)] + x0 / 8)};
    for (int p = 0; p < planes; ++p) {
      graphics::SelectReadPlane(static_cast<uint8_t>(p));
      line.fill(0);
      platform::ReadBlock(source, line.data(), static_cast<uint32_t>(line_bytes));
      encoded.clear();
      EncodeLine(std::span<const uint8_t>(line.data(), bytes_per_line), encoded);
      if (!WriteAll(handle, encoded)) return false;
    }
  }
  std::array<uint8_t, kTextScreenBytes> text{};
  const uint32_t text_bytes = static_cast<uint32_t>(kTextRowBytes * header[kPcxTextRowsOffset]);
  platform::ReadBlock(screen::SavedTextScreen, text.data(), text_bytes);
  return WriteAll(handle, std::span<const uint8_t>(text.data(), text_bytes));
}

// The image data after the header, read in chunks as they are needed.
struct ImageData {
  DosHandle handle = 0;
  std::array<uint8_t, kImageChunkBytes> chunk{};
  uint32_t size = 0;
  uint32_t at = 0;
  bool ended = false;
};

// The next byte; nothing at the end of the file or after a failed read.
std::optional<uint8_t> NextByte(ImageData& data) {
  if (data.at == data.size) {
    if (data.ended) return std::nullopt;
    uint32_t count = 0;
    if (platform::DosRead(data.handle, data.chunk, count) != DosError::kNone || count == 0) {
      data.ended = true;
      return std::nullopt;
    }
    data.size = count;
    data.at = 0;
  }
  return data.chunk[data.at++];
}

// What is left of a run that reached past the end of its line.
struct Carry {
  int count = 0;
  uint8_t value = 0;
};

// ORs one decoded line of `length` bytes into `line`; a run crossing its end
// carries the excess to the start of the next line only. False when the data
// end before the line is complete.
bool DecodeLine(ImageData& data, int length, LineBuffer& line, Carry& carry) {
  int at = 0;
  if (carry.count > 0) {
    at = std::min(carry.count, length);
    for (int i = 0; i < at; ++i) line[static_cast<size_t>(i)] |= carry.value;
    carry = Carry{};
  }
  while (at < length) {
    const std::optional<uint8_t> byte = NextByte(data);
    if (!byte) return false;
    if ((*byte & kRunMark) != kRunMark) {
      line[static_cast<size_t>(at++)] |= *byte;
      continue;
    }
    const int count = *byte & kMaxRunLength;
    const std::optional<uint8_t> value = NextByte(data);
    if (!value) return false;
    const int here = std::min(count, length - at);
    for (int i = 0; i < here; ++i) line[static_cast<size_t>(at) + static_cast<size_t>(i)] |= *value;
    at += here;
    if (count > here) carry = Carry{count - here, *value};
  }
  return true;
}

// The first four bytes of a PCX file of this kind (one bit a pixel, or two in
// one plane as the four-colour CGA writes them), and line widths, plane counts
// and text rows that fit the line buffer and the text screen.
bool IsUsableHeader(const PcxHeader& header) {
  if (header[0] != 10 || header[1] != 5 || header[2] != 1) return false;
  const int planes = header[kPcxPlanesOffset];
  const uint8_t bits = header[kPcxBitsPerPixelOffset];
  if (bits != kOneBitPixels && !(bits == kCgaBitsPerPixel && planes == 1)) return false;
  const int bytes_per_line = HeaderWord(header, kPcxBytesPerLineOffset);
  return planes >= 1 && planes <= kMaxPcxPlanes && bytes_per_line >= 1 &&
         bytes_per_line <= static_cast<int>(kLineBufferBytes) && header[kPcxTextRowsOffset] <= screen::kScreenRows;
}

void CopyLineToRow(const LineBuffer& line, int row, int count) {
  const platform::FarPtr row_start{graphics::DisplayGeometry.VideoSegment,
                                   graphics::ScanLineOffset[static_cast<size_t>(row)]};
  platform::WriteBlock(row_start, line.data(), static_cast<uint32_t>(count));
}

// Draws the decoded lines from the top left of the screen. No line is wider
// than a row of the screen and no row below the screen is drawn.
PictureError DrawImage(const PcxHeader& header, ImageData& data) {
  const int planes = header[kPcxPlanesOffset];
  const int bytes_per_line = HeaderWord(header, kPcxBytesPerLineOffset);
  const int rows = HeaderWord(header, 10) - HeaderWord(header, 6) + 1;
  const int row_bytes = graphics::BytesPerRow();
  const int planar_bytes = std::clamp((HeaderWord(header, 8) - HeaderWord(header, 4)) / 8 + 1, 0, row_bytes);
  const int single_bytes = std::min(bytes_per_line, row_bytes);
  const bool planar = graphics::IsPlanar();
  const uint8_t colour = graphics::DrawColour;
  graphics::SetBitMask(0xFF);
  PictureError error = PictureError::None;
  LineBuffer line{};
  Carry carry;
  int p = 0;
  for (int r = 0; r <= graphics::DisplayGeometry.MaxY && r < rows;) {
    if (!DecodeLine(data, bytes_per_line, line, carry)) {
      error = PictureError::ReadError;
      break;
    }
    if (planar) {
      graphics::SetDrawColour(static_cast<uint8_t>(1 << p));
      CopyLineToRow(line, r, planar_bytes);
      line.fill(0);
    }
    if (++p == planes) {
      if (!planar) {
        CopyLineToRow(line, r, single_bytes);
        line.fill(0);
      }
      ++r;
      p = 0;
    }
  }
  graphics::SetDrawColour(colour);
  return error;
}

// The text rows at the end of the file into the start of SavedTextScreen; a
// monochrome display shows coloured backgrounds as black on white.
PictureError ReadTextRows(DosHandle handle, const PcxHeader& header) {
  const uint32_t text_bytes = static_cast<uint32_t>(kTextRowBytes * header[kPcxTextRowsOffset]);
  if (text_bytes == 0) return PictureError::None;
  uint32_t file_size = 0;
  uint32_t position = 0;
  if (platform::DosFileSize(handle, file_size) != DosError::kNone || file_size < kPcxHeaderBytes + text_bytes ||
      platform::DosSeek(handle, static_cast<int32_t>(file_size - text_bytes), platform::DosSeekOrigin::kStart,
                        position) != DosError::kNone) {
    return PictureError::ReadError;
  }
  std::array<uint8_t, kTextScreenBytes> text{};
  uint32_t count = 0;
  const std::span<uint8_t> wanted(text.data(), text_bytes);
  if (platform::DosRead(handle, wanted, count) != DosError::kNone || count < text_bytes) {
    return PictureError::ReadError;
  }
  if (screen::IsMonochrome) {
    for (size_t i = 1; i < text_bytes; i += 2) {
      if (text[i] & kBackgroundBits) text[i] = static_cast<uint8_t>((text[i] >> 4 | 7) << 4);
    }
  }
  platform::WriteBlock(screen::SavedTextScreen, text.data(), text_bytes);
  return PictureError::None;
}

PictureError ReadOpenPicture(DosHandle handle, bool with_text) {
  PcxHeader header{};
  uint32_t count = 0;
  if (platform::DosRead(handle, header, count) != DosError::kNone || count < header.size()) {
    return PictureError::ReadError;
  }
  if (!IsUsableHeader(header)) return PictureError::NotPcx;
  ImageData data;
  data.handle = handle;
  const PictureError error = DrawImage(header, data);
  if (error != PictureError::None || !with_text) return error;
  return ReadTextRows(handle, header);
}

// The key legend on the bottom row, centred.
void ShowLegend(std::string_view left, size_t gap) {
  PushRoleOrPair(TextRole::MenuColour, 2, 1);
  screen::WriteCentred(std::string(left) + std::string(gap, ' ') + "Abbruch mit Esc ", screen::kScreenRows);
  screen::PopColour();
}

// The 40 columns of the CGA's four-colour mode take a narrower legend.
void ShowPictureLegend() { ShowLegend(" Daten mit Leertaste", IsCgaMedium() ? 4 : 43); }

// The text rows of the picture in text mode, under them a line and the legend.
void ShowData() {
  screen::LeaveGraphicsMode();
  screen::SetCursorVisible(false);
  screen::RestoreTextScreen();
  screen::DrawSeparator(23);
  ShowLegend(" Grafik mit Leertaste", 41);
}

void ShowPictureAgain(std::string_view file_name, bool kept) {
  screen::EnterGraphicsMode();
  if (kept) {
    graphics::RestorePictureCopy();
    return;
  }
  ReadPictureFile(file_name, false);
  ShowPictureLegend();
}

// The key loop over a shown picture: space switches between picture and
// data, Esc ends. A kept copy spares reading the file again.
void ViewPicture(std::string_view file_name) {
  ShowPictureLegend();
  const bool kept = graphics::AllocPictureCopy();
  if (kept) graphics::SavePictureCopy();
  bool showing_picture = true;
  for (;;) {
    const KeyCode key = screen::GetKey(false);
    if (key == keys::Esc) break;
    if (key != ' ') continue;
    if (showing_picture) {
      ShowData();
    } else {
      ShowPictureAgain(file_name, kept);
    }
    showing_picture = !showing_picture;
  }
}

}  // namespace

void ShowPictureError(PictureError error) {
  // A failed save says why, where the host told it.
  const std::string cause = error == PictureError::WriteError ? FailureCauseText() : std::string();
  PushRoleOrPair(TextRole::ErrorColour, 1, 2);
  screen::OpenWindow(2, cause.empty() ? 23 : 22, 26, 24);
  if (!cause.empty()) screen::WriteText(" " + cause + "\r\n");
  screen::WriteText(" " + std::string(PictureErrorText(error)));
  screen::WriteText("\r\n");
  screen::WriteText(" beliebige Taste drücken"_cp437);
  screen::GetKey(false);
  screen::CloseWindow();
  screen::PopColour();
}

std::string_view PictureErrorText(PictureError error) {
  const auto code = static_cast<size_t>(error);
  return code < kPictureErrorTexts.size() ? kPictureErrorTexts[code] : std::string_view{};
}

PcxHeader BuildPcxHeader(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, uint8_t text_rows) {
  const graphics::DisplayGeometryRecord& geometry = graphics::DisplayGeometry;
  PcxHeader header{};
  header[0] = 10;  // manufacturer
  header[1] = 5;   // version
  header[2] = 1;   // run-length encoding
  // The four-colour CGA holds two bits a pixel in its one plane.
  header[kPcxBitsPerPixelOffset] = IsCgaMedium() ? kCgaBitsPerPixel : kOneBitPixels;
  PutHeaderWord(header, 4, x0);
  PutHeaderWord(header, 6, y0);
  PutHeaderWord(header, 8, x1);
  PutHeaderWord(header, 10, y1);
  PutHeaderWord(header, 12, static_cast<uint16_t>(geometry.MaxX + 1));
  PutHeaderWord(header, 14, static_cast<uint16_t>(geometry.MaxY + 1));
  switch (graphics::CurrentAdapter) {
    case graphics::AdapterKind::Ega:
    case graphics::AdapterKind::Vga:
      std::copy(kSixteenColourPalette.begin(), kSixteenColourPalette.end(), header.begin() + kPaletteOffset);
      break;
    case graphics::AdapterKind::Hercules:
    case graphics::AdapterKind::Olivetti:
      std::fill_n(header.begin() + kPaletteOffset, kSixteenColourPalette.size(), kMonochromePaletteByte);
      break;
    case graphics::AdapterKind::CgaMedium:
      for (size_t i = 0; i < kCgaPictureColours.size(); ++i) {
        std::copy_n(kSixteenColourPalette.begin() + 3 * kCgaPictureColours[i], 3,
                    header.begin() + kPaletteOffset + 3 * i);
      }
      break;
  }
  header[kPcxPlanesOffset] = static_cast<uint8_t>(graphics::PlaneCount());
  PutHeaderWord(header, kPcxBytesPerLineOffset, static_cast<uint16_t>(graphics::BytesPerRow()));
  PutHeaderWord(header, 68, 1);  // palette information
  header[kPcxTextRowsOffset] = text_rows;
  return header;
}

namespace {

void WriteRun(int count, uint8_t value, std::vector<uint8_t>& out) {
  if (count == 0) return;
  if (count > 1 || value >= kRunMark) out.push_back(static_cast<uint8_t>(kRunMark + count));
  out.push_back(value);
}

}  // namespace

void EncodeLine(std::span<const uint8_t> line, std::vector<uint8_t>& out) {
  if (line.empty()) return;
  uint8_t value = line[0];
  int count = 1;
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] != value) {
      WriteRun(count, value, out);
      value = line[i];
      count = 1;
    } else if (++count == kMaxRunLength) {
      WriteRun(count, value, out);
      count = 0;
    }
  }
  WriteRun(count, value, out);
}

PictureError WritePictureFile(std::string_view name, uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1,
                              uint8_t text_rows) {
  // Neither more text rows than the screen has nor rows below the screen.
  text_rows = std::min<uint8_t>(text_rows, screen::kScreenRows);
  y1 = std::min(y1, graphics::DisplayGeometry.MaxY);
  const PcxHeader header = BuildPcxHeader(x0, y0, x1, y1, text_rows);
  // The CGA holds two bits a pixel: the bytes of a line follow from 2 * x1.
  const int last_column = IsCgaMedium() ? 2 * x1 : x1;
  const int line_bytes = std::clamp((last_column - x0) / 8 + 1, 0, static_cast<int>(kLineBufferBytes));
  DosHandle handle = 0;
  // The picture goes beside an old file of the name, which it replaces only
  // once it is completely written: a failed save never destroys a file.
  if (platform::DosCreateReplacement(std::string(name) + std::string(kPictureExtension), handle) != DosError::kNone) {
    return PictureError::WriteError;
  }
  const bool written = WriteAll(handle, header) && WriteImageAndText(handle, header, x0, y0, y1, line_bytes);
  graphics::SetDrawColour(graphics::DrawColour);  // the read plane of the drawing colour again
  if (!written) {
    platform::DosClose(handle);  // the incomplete file is discarded
    return PictureError::WriteError;
  }
  return platform::DosCommitReplacement(handle) == DosError::kNone ? PictureError::None : PictureError::WriteError;
}

PictureError WriteSvgFile(std::string_view name, std::string_view svg) {
  DosHandle handle = 0;
  if (platform::DosCreateReplacement(std::string(name) + std::string(kSvgExtension), handle) != DosError::kNone) {
    return PictureError::WriteError;
  }
  uint32_t count = 0;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(svg.data()), svg.size());
  if (platform::DosWrite(handle, bytes, count) != DosError::kNone || count != svg.size()) {
    platform::DosClose(handle);
    return PictureError::WriteError;
  }
  return platform::DosCommitReplacement(handle) == DosError::kNone ? PictureError::None : PictureError::WriteError;
}

void SavePicture(uint16_t last_row, uint8_t text_rows, std::string_view svg) {
  if (AskFileName(CurrentFileName, kPictureExtension, " Grafik speichern ") != keys::Enter) return;
  PictureError error = WritePictureFile(CurrentFileName, 0, 0, graphics::DisplayGeometry.MaxX, last_row, text_rows);
  if (error == PictureError::None && !svg.empty()) error = WriteSvgFile(CurrentFileName, svg);
  if (error != PictureError::None) ShowPictureError(error);
}

PictureError ReadPictureFile(std::string_view file_name, bool with_text) {
  DosHandle handle = 0;
  if (platform::DosOpen(file_name, platform::DosOpenMode::kRead, handle) != DosError::kNone) {
    return PictureError::NotFound;
  }
  const PictureError error = ReadOpenPicture(handle, with_text);
  platform::DosClose(handle);
  return error;
}

void ShowPictureFile(std::string_view file_name) {
  const platform::HeapMark mark = platform::MarkHeap();
  platform::FillBytes(screen::SavedTextScreen, 0, static_cast<uint32_t>(kTextScreenBytes));
  screen::EnterGraphicsMode();
  const PictureError error = ReadPictureFile(file_name, true);
  if (error != PictureError::None) {
    ShowPictureError(error);
  } else {
    ViewPicture(file_name);
  }
  platform::ReleaseHeap(mark);
  screen::LeaveGraphicsMode();
  screen::SetCursorVisible(false);
  screen::SetAttribute(screen::Colour(TextRole::StandardColour));
}

}  // namespace files
