/*
 * Takes copies of the display on request, as a numbered PNG or as text. The picture path reserves
 * a file name first and draws only once it holds one, so an occupied number costs no rendering.
 * The text path prefers a text stored through SetCopyText; without one it reads the screen anew on
 * each call.
 */
#include "platform/hosts/screen_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/hosts/headless/png_file.h"
#include "platform/hosts/headless/screen_dump.h"
#include "platform/render/graphics_text_overlay.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

constexpr int kLastNumber = 999;

std::string copy_text;

// Claims the file so that no other run picks the same number: true when it
// did not exist before.
bool Claim(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace

std::filesystem::path WriteNumberedPicture(const std::filesystem::path& directory) {
  for (int number = 1; number <= kLastNumber; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "VEKRAUM-%03d.png", number);
    std::filesystem::path path = directory / name;
    if (!Claim(path)) continue;
    render::Picture picture;
    render::RenderDisplay(picture);
    if (headless::WritePng(path.string(), picture)) return path;
    // The claim left an empty file under this name; removing it frees the number again after a
    // failed write.
    std::filesystem::remove(path);
    return {};
  }
  return {};
}

std::string ScreenText() {
  if (render::CurrentLayout().mode != render::DisplayMode::Text) {
    render::Picture picture;
    render::RenderDisplay(picture);
    return render::GraphicsTextLines(picture);
  }
  const std::string dump = headless::DumpText();
  std::string text;
  size_t line_start = 0;
  while (line_start < dump.size()) {
    size_t line_end = dump.find('\n', line_start);
    // A last row without a newline still counts and gets one in the result: "AB  \n\nC" becomes
    // "AB\n\nC\n".
    if (line_end == std::string::npos) line_end = dump.size();
    size_t content_end = line_end;
    while (content_end > line_start && dump[content_end - 1] == ' ') --content_end;
    text.append(dump, line_start, content_end - line_start);
    text += '\n';
    line_start = line_end + 1;
  }
  return text;
}

void SetCopyText(std::string utf8) { copy_text = std::move(utf8); }

std::string CopyText() { return copy_text.empty() ? ScreenText() : copy_text; }

}  // namespace platform
