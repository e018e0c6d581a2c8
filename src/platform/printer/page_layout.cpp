#include "platform/printer/page_layout.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr uint8_t kEsc = 27;
constexpr float kPointsPerInch = 72.0F;
constexpr float kPclUnitPt = kPointsPerInch / 300.0F;  // PCL cursor units: 1/300 inch
constexpr float kNeedleFaceHeightPt = 12.0F;           // the print head prints every pitch this high
constexpr float kScriptScale = 0.6F;                   // needle super- and subscript
constexpr int kTabColumns = 8;

enum class Script : uint8_t { None, Super, Sub };

struct Carriage {
  PrinterModel model;
  std::vector<PrintedPage> pages;
  bool page_marked = false;
  float x_pt = 0;  // from the start of the line
  float baseline_pt = 0;
  float line_pt = kPointsPerInch / 6;
  float cpi = 10;  // needle: pica, elite or 15 cpi before condensing
  bool condensed = false;
  float pcl_pitch_pt = kPointsPerInch / 10;
  float pcl_height_pt = 12;
  Script script = Script::None;
  bool bold = false;
};

float FirstBaseline(const Carriage& c) { return kTopEdgePt + 0.75F * c.line_pt; }

float PitchPt(const Carriage& c) {
  if (c.model == PrinterModel::Laser) return c.pcl_pitch_pt;
  float cpi = c.cpi;
  if (c.condensed) cpi = cpi >= 12 ? 20.0F : (cpi * 12.0F / 7.0F);  // pica 17.14, elite 20
  return kPointsPerInch / cpi;
}

// Initialisation: the power-on settings; the paper stays where it is.
void ResetSettings(Carriage& c) {
  Carriage fresh{c.model, {}};
  fresh.pages = std::move(c.pages);
  fresh.page_marked = c.page_marked;
  fresh.x_pt = c.x_pt;
  fresh.baseline_pt = c.baseline_pt;
  c = std::move(fresh);
}

void EjectPage(Carriage& c) {
  c.pages.emplace_back();
  c.page_marked = false;
  c.x_pt = 0;
  c.baseline_pt = FirstBaseline(c);
}

void FeedLine(Carriage& c, float distance_pt) {
  c.baseline_pt += distance_pt;
  // Past the last line the paper moves on to the next page by itself.
  if (c.baseline_pt > kBottomEdgePt) EjectPage(c);
}

void Print(Carriage& c, uint8_t character) {
  // Past the end of the line the carriage goes on: KeepLinesWhole brings the line back onto the paper.
  const float pitch = PitchPt(c);
  if (character != ' ') {
    PrintedGlyph glyph{kLeftEdgePt + c.x_pt, c.baseline_pt, pitch, c.pcl_height_pt, c.bold, character};
    if (c.model == PrinterModel::Needle) {
      glyph.height_pt = kNeedleFaceHeightPt;
      if (c.script != Script::None) {
        glyph.height_pt *= kScriptScale;
        glyph.baseline_pt += c.script == Script::Super ? -0.33F * kNeedleFaceHeightPt : 0.12F * kNeedleFaceHeightPt;
      }
    }
    c.pages.back().glyphs.push_back(glyph);
    c.page_marked = true;
  }
  c.x_pt += pitch;
}

// Control characters both printer kinds share.
bool ControlCharacter(Carriage& c, uint8_t byte) {
  switch (byte) {
    case '\r': c.x_pt = 0; return true;
    case '\n':
    case '\v':
      // ESC/P returns the carriage with every line feed, PCL only moves the paper.
      if (c.model == PrinterModel::Needle) c.x_pt = 0;
      FeedLine(c, c.line_pt);
      return true;
    case '\f': EjectPage(c); return true;
    case '\b': c.x_pt = std::max(0.0F, c.x_pt - PitchPt(c)); return true;
    case '\t': {
      const float tab = kTabColumns * PitchPt(c);
      c.x_pt = (std::floor(c.x_pt / tab + 0.001F) + 1) * tab;
      return true;
    }
    case 15: c.condensed = c.model == PrinterModel::Needle; return true;
    case 18: c.condensed = false; return true;
    default: return byte < 32 || byte == 127;  // skipped: no glyph for a control code
  }
}

uint8_t ByteAt(std::string_view bytes, size_t at) { return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0; }

// ---- ESC/P ----

// Bytes of ESC/P commands after "ESC letter" that are simple parameters.
int EscPParameterCount(uint8_t command) {
  switch (command) {
    case 'S':
    case 'U':
    case '3':
    case 'A':
    case 'J':
    case 'W':
    case '-':
    case 'x':
    case 'k':
    case 'l':
    case 'Q':
    case 'N':
    case '!':
    case 't':
    case 'R':
    case 'p':
    case 'w':
    case 'r':
    case 'a':
    case 'q':
    case 's':
    case 'j':
    case '+':
    case 'I':
    case 'i':
    case '/':
    case 'm':
    case '%':
    case 'C':
    case 'c': return 1;
    case '$':
    case '\\':
    case 'e':
    case 'f':
    case '?': return 2;
    case 'X': return 3;
    default: return 0;
  }
}

void EscPSetting(Carriage& c, uint8_t command, uint8_t parameter) {
  switch (command) {
    case 'E':
    case 'G': c.bold = true; break;
    case 'F':
    case 'H': c.bold = false; break;
    case 'S': c.script = (parameter & 1) != 0 ? Script::Sub : Script::Super; break;
    case 'T': c.script = Script::None; break;
    case 'M': c.cpi = 12; break;
    case 'P': c.cpi = 10; break;
    case 'g': c.cpi = 15; break;
    case 15: c.condensed = true; break;
    case '0': c.line_pt = kPointsPerInch / 8; break;
    case '1': c.line_pt = 7; break;
    case '2': c.line_pt = kPointsPerInch / 6; break;
    case '3': c.line_pt = static_cast<float>(parameter) * kPointsPerInch / 216; break;
    case 'A': c.line_pt = parameter; break;
    case 'J': FeedLine(c, static_cast<float>(parameter) * kPointsPerInch / 216); break;
    case '@': ResetSettings(c); break;
    default: break;
  }
}

// Skips the data of a command that carries a count: bit images, tab lists.
size_t SkipEscPData(std::string_view bytes, uint8_t command, size_t at) {
  const size_t count = ByteAt(bytes, at + 1) + size_t{256} * ByteAt(bytes, at + 2);
  switch (command) {
    case 'K':
    case 'L':
    case 'Y':
    case 'Z': return at + 3 + count;
    case '(': return at + 4 + ByteAt(bytes, at + 2) + size_t{256} * ByteAt(bytes, at + 3);  // ESC ( c n1 n2 data
    case '*': {
      const uint8_t density = ByteAt(bytes, at + 1);
      const size_t per_column = density >= 71 ? 6 : density >= 32 ? 3 : 1;
      const size_t columns = ByteAt(bytes, at + 2) + 256U * ByteAt(bytes, at + 3);
      return at + 4 + per_column * columns;
    }
    case 'D':
    case 'B': {
      size_t end = at + 1;
      while (end < bytes.size() && bytes[end] != '\0') ++end;
      return end + 1;
    }
    default: return 0;
  }
}

// The command after ESC at bytes[at]; returns the index after it.
size_t EscPCommand(Carriage& c, std::string_view bytes, size_t at) {
  if (at >= bytes.size()) return bytes.size();
  const uint8_t command = ByteAt(bytes, at);
  if (const size_t after_data = SkipEscPData(bytes, command, at); after_data != 0) return after_data;
  int count = EscPParameterCount(command);
  // ESC C 0 n sets the page length in inches.
  if (command == 'C' && ByteAt(bytes, at + 1) == 0) count = 2;
  EscPSetting(c, command, ByteAt(bytes, at + 1));
  return at + 1 + static_cast<size_t>(count);
}

// ---- PCL ----

struct PclValue {
  float number = 0;
  bool signed_value = false;  // "+" or "-": relative to where the cursor is
};

float Moved(float from, const PclValue& v, float unit_pt, float origin_pt) {
  return v.signed_value ? from + v.number * unit_pt : origin_pt + v.number * unit_pt;
}

void PclSetting(Carriage& c, uint8_t family, uint8_t group, uint8_t parameter, const PclValue& v) {
  const auto is = [&](uint8_t f, uint8_t g, uint8_t p) { return family == f && group == g && parameter == p; };
  if (is('(', 's', 'H') && v.number > 0) c.pcl_pitch_pt = kPointsPerInch / v.number;
  if (is('(', 's', 'V') && v.number > 0) c.pcl_height_pt = v.number;
  if (is('(', 's', 'B')) c.bold = v.number > 0;
  if (is('&', 'l', 'D') && v.number > 0) c.line_pt = kPointsPerInch / v.number;
  if (is('&', 'l', 'C') && v.number > 0) c.line_pt = v.number * kPointsPerInch / 48;
  if (is('&', 'k', 'H') && v.number > 0) c.pcl_pitch_pt = v.number * kPointsPerInch / 120;
  if (is('&', 'k', 'S')) c.pcl_pitch_pt = kPointsPerInch / (v.number >= 4 ? 12.0F : v.number >= 2 ? 16.67F : 10.0F);
  if (is('*', 'p', 'X')) c.x_pt = std::max(0.0F, Moved(c.x_pt, v, kPclUnitPt, 0));
  if (is('*', 'p', 'Y')) c.baseline_pt = Moved(c.baseline_pt, v, kPclUnitPt, FirstBaseline(c));
  if (is('&', 'a', 'C')) c.x_pt = std::max(0.0F, Moved(c.x_pt, v, c.pcl_pitch_pt, 0));
  if (is('&', 'a', 'H')) c.x_pt = std::max(0.0F, Moved(c.x_pt, v, 0.1F, 0));
  if (is('&', 'a', 'R')) c.baseline_pt = Moved(c.baseline_pt, v, c.line_pt, FirstBaseline(c));
  if (is('&', 'a', 'V')) c.baseline_pt = Moved(c.baseline_pt, v, 0.1F, FirstBaseline(c));
}

// A number of a parameterized PCL command: [+|-]digits[.digits].
size_t ReadPclValue(std::string_view bytes, size_t at, PclValue& v) {
  v = PclValue{};
  float sign = 1;
  if (ByteAt(bytes, at) == '+' || ByteAt(bytes, at) == '-') {
    sign = ByteAt(bytes, at) == '-' ? -1.0F : 1.0F;
    v.signed_value = true;
    ++at;
  }
  float scale = 0;
  for (; at < bytes.size(); ++at) {
    const uint8_t b = ByteAt(bytes, at);
    if (b == '.' && scale == 0) {
      scale = 0.1F;
    } else if (b >= '0' && b <= '9') {
      if (scale == 0) {
        v.number = std::min(v.number * 10 + static_cast<float>(b - '0'), 1e6F);
      } else {
        v.number += static_cast<float>(b - '0') * scale;
        scale /= 10;
      }
    } else {
      break;
    }
  }
  v.number *= sign;
  return at;
}

// Data that follows a command: raster rows, downloaded fonts and such are
// skipped; transparent print data is printed.
size_t PclData(Carriage& c, std::string_view bytes, size_t at, uint8_t family, uint8_t group, uint8_t parameter,
               const PclValue& v) {
  const size_t count = v.number > 0 ? static_cast<size_t>(v.number) : 0;
  if (family == '&' && group == 'p' && parameter == 'X') {
    for (size_t i = at; i < at + count && i < bytes.size(); ++i) Print(c, ByteAt(bytes, i));
    return at + count;
  }
  if (parameter == 'W' && !(family == '&' && group == 'k')) return at + count;
  return at;
}

// "ESC family [group] value letter value letter ... VALUE LETTER": lower case
// letters go on, upper case end the command. Anything else cuts it short,
// and the byte that did so is read again on its own.
size_t PclCommand(Carriage& c, std::string_view bytes, size_t at) {
  if (at >= bytes.size()) return bytes.size();
  const uint8_t family = ByteAt(bytes, at);
  if (family < 33 || family > 47) {
    // ESC E resets the printer, which puts out a page begun.
    if (family == 'E') {
      if (c.page_marked) EjectPage(c);
      ResetSettings(c);
      c.x_pt = 0;
      c.baseline_pt = FirstBaseline(c);
    }
    if (family == '=') FeedLine(c, c.line_pt / 2);
    return at + 1;
  }
  ++at;
  uint8_t group = 0;
  if (ByteAt(bytes, at) >= 96 && ByteAt(bytes, at) <= 126) group = ByteAt(bytes, at++);
  for (;;) {
    PclValue v;
    at = ReadPclValue(bytes, at, v);
    const uint8_t letter = ByteAt(bytes, at);
    const bool goes_on = letter >= 96 && letter <= 126;
    if (at >= bytes.size() || !(goes_on || (letter >= 64 && letter <= 94))) return at;
    const auto parameter = static_cast<uint8_t>(goes_on ? letter - 32 : letter);
    PclSetting(c, family, group, parameter, v);
    at = PclData(c, bytes, at + 1, family, group, parameter, v);
    if (!goes_on) return at;
  }
}

// A line that runs past the carriage's end is never torn in two: the whole
// page moves left until its longest line fits (as far as the carriage's first
// column; a wide margin is given up first), and a page whose lines are still
// too long is set narrower, every column in proportion.
void KeepLinesWhole(PrintedPage& page) {
  if (page.glyphs.empty()) return;
  float left = page.glyphs.front().x_pt;
  float right = left;
  for (const PrintedGlyph& g : page.glyphs) {
    left = std::min(left, g.x_pt);
    right = std::max(right, g.x_pt + g.width_pt);
  }
  constexpr float kEndPt = kLeftEdgePt + kLineWidthPt;
  if (right <= kEndPt + 0.01F) return;
  const float shift = std::min(right - kEndPt, left - kLeftEdgePt);
  for (PrintedGlyph& g : page.glyphs) g.x_pt -= shift;
  right -= shift;
  if (right <= kEndPt + 0.01F) return;
  const float factor = kLineWidthPt / (right - kLeftEdgePt);
  for (PrintedGlyph& g : page.glyphs) {
    g.x_pt = kLeftEdgePt + (g.x_pt - kLeftEdgePt) * factor;
    g.width_pt *= factor;
  }
}

}  // namespace

std::vector<PrintedPage> LayOutPrintJob(std::string_view bytes, PrinterModel model) {
  Carriage c{model, {}};
  EjectPage(c);
  for (size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<uint8_t>(bytes[at++]);
    if (byte == kEsc) {
      at = model == PrinterModel::Needle ? EscPCommand(c, bytes, at) : PclCommand(c, bytes, at);
    } else if (!ControlCharacter(c, byte)) {
      Print(c, byte);
    }
  }
  if (!c.page_marked) c.pages.pop_back();
  for (PrintedPage& page : c.pages) KeepLinesWhole(page);
  return c.pages;
}

bool SameRun(const PrintedGlyph& a, const PrintedGlyph& b) {
  return a.baseline_pt == b.baseline_pt && a.width_pt == b.width_pt && a.height_pt == b.height_pt && a.bold == b.bold &&
         std::fabs(a.x_pt + a.width_pt - b.x_pt) < 0.01F;
}

}  // namespace platform
