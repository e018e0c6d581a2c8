// A print's pages for the page's print view, laid out as the desktop lays out
// its PDF pages, in JSON: one array per page, one entry per run of characters
// side by side in one face and size,
//   [[[x_pt, baseline_pt, cell_width_pt, height_pt, bold, "text"], ...], ...]
// with positions from the page's top left corner.
#include <emscripten.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/machine/printer.h"
#include "platform/printer/page_layout.h"

namespace platform::web {
namespace {

void AppendNumber(std::string& json, float value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.2f,", static_cast<double>(value));
  json += text.data();
}

// A code page 437 character as UTF-8 inside a JSON string.
void AppendJsonCharacter(std::string& json, uint8_t character) {
  const char32_t code = kCp437ToUnicode[character];
  if (code == U'"' || code == U'\\') {
    json += '\\';
    json += static_cast<char>(code);
  } else {
    AppendUtf8(json, code);
  }
}

void AppendRun(std::string& json, const std::vector<PrintedGlyph>& glyphs, size_t first, size_t end) {
  const PrintedGlyph& g = glyphs[first];
  json += '[';
  AppendNumber(json, g.x_pt);
  AppendNumber(json, g.baseline_pt);
  AppendNumber(json, g.width_pt);
  AppendNumber(json, g.height_pt);
  json += g.bold ? "true,\"" : "false,\"";
  for (size_t i = first; i < end; ++i) AppendJsonCharacter(json, glyphs[i].character);
  json += "\"]";
}

std::string PagesAsJson(const std::vector<PrintedPage>& pages) {
  std::string json = "[";
  for (const PrintedPage& page : pages) {
    if (json.size() > 1) json += ',';
    json += '[';
    const std::vector<PrintedGlyph>& glyphs = page.glyphs;
    for (size_t first = 0; first < glyphs.size();) {
      size_t end = first + 1;
      while (end < glyphs.size() && SameRun(glyphs[end - 1], glyphs[end])) ++end;
      if (first > 0) json += ',';
      AppendRun(json, glyphs, first, end);
      first = end;
    }
    json += ']';
  }
  return json + "]";
}

}  // namespace
}  // namespace platform::web

extern "C" {

// The pages of `length` printed bytes at LPT`port + 1`, as the printer
// standing there prints them; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* WebPrintPages(int port, const char* bytes, int length) {
  static std::string json;
  const auto model = platform::PrinterModelAt(static_cast<uint8_t>(port));
  json = platform::web::PagesAsJson(
      platform::LayOutPrintJob(std::string_view(bytes, static_cast<size_t>(length < 0 ? 0 : length)), model));
  return json.c_str();
}

}  // extern "C"
