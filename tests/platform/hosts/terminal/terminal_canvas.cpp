/*
 * Decodes a terminal byte stream into pixels and measures how well they match a picture. Play
 * walks the bytes once, keeps the cell cursor up to date and hands each complete image to the
 * sixel or kitty decoder, which paints from that cursor. A kitty image may span several commands,
 * so its payload and first keys are held in Play between them. EqualShare is called afterwards on
 * the finished canvas.
 */
#include "platform/hosts/terminal/terminal_canvas.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_support.h"

namespace terminal_test {
namespace {

using platform::render::Picture;
using platform::render::Rgb;

// A cell position counted from 0, while the escape sequences count from 1.
struct Cursor {
  int column = 0;
  int row = 0;
};

// Pixels outside the canvas are dropped, so an image may overhang its edges.
void Paint(Canvas& canvas, int x, int y, Rgb colour) {
  if (x >= 0 && y >= 0 && x < canvas.pixels.width && y < canvas.pixels.height) canvas.pixels.Set(x, y, colour);
}

// Leaves i on the first byte that is not a digit; without digits the result is 0 and i stays put.
int Number(std::string_view text, size_t& i) {
  int n = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') n = n * 10 + (text[i++] - '0');
  return n;
}

// The sixel data from just after "q" up to the string terminator.
void PlaySixel(std::string_view data, Canvas& canvas, Cursor at) {
  // The palette is new for each image, so an image has to define the colours it uses.
  std::vector<Rgb> palette(256);
  const int left = at.column * canvas.cell_width;
  int x = 0, y = at.row * canvas.cell_height;
  Rgb colour;
  for (size_t i = 0; i < data.size();) {
    const char c = data[i++];
    if (c == '"') {
      for (int k = 0; k < 4 && i < data.size(); ++k) {
        Number(data, i);
        if (i < data.size() && data[i] == ';') ++i;
      }
    } else if (c == '#') {
      const int index = Number(data, i) & 255;
      // "#1;2;100;0;0" defines colour 1 and selects it, a plain "#1" just selects it.
      if (i < data.size() && data[i] == ';') {
        ++i;
        Number(data, i);  // colour space 2: RGB percent
        int rgb[3] = {};
        for (int& part : rgb) {
          ++i;
          part = Number(data, i);
        }
        // Percent to 0..255, rounded: 33 gives (33 * 255 + 50) / 100 = 84.
        palette[static_cast<size_t>(index)] =
            Rgb{static_cast<uint8_t>((rgb[0] * 255 + 50) / 100), static_cast<uint8_t>((rgb[1] * 255 + 50) / 100),
                static_cast<uint8_t>((rgb[2] * 255 + 50) / 100)};
      }
      colour = palette[static_cast<size_t>(index)];
    } else if (c == '$') {
      // Back to the left edge of the same band, so that another colour can be laid over it; clear
      // bits paint nothing and keep what is there.
      x = 0;
    } else if (c == '-') {
      x = 0;
      y += 6;
    } else if (c == '!' || (c >= '?' && c <= '~')) {
      const int count = c == '!' ? Number(data, i) : 1;
      const char sixel = c == '!' ? data[i++] : c;
      for (int n = 0; n < count; ++n, ++x) {
        for (int k = 0; k < 6; ++k) {
          // The lowest bit is the top pixel: 'A' - '?' = 2 sets just the second row, '~' - '?' =
          // 63 all six.
          if (((sixel - '?') >> k) & 1) Paint(canvas, left + x, y + k, colour);
        }
      }
    }
  }
  ++canvas.sixel_images;
}

// Collects 6 bits a digit and emits a byte once 8 are there. "YWI=" gives "ab": the padding is
// skipped and the 2 bits left over are dropped.
std::string Unbase64(std::string_view text) {
  std::string out;
  int bits = 0, value = 0;
  for (const char c : text) {
    const auto at = std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/").find(c);
    if (at == std::string_view::npos) continue;
    value = value << 6 | static_cast<int>(at);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

// The value of one key in a list such as "a=T,s=40": a number, or the character code if it does
// not start with a digit, or -1 if the key is missing. The comma put in front lets the first key
// match, but not the tail of a longer name.
int Key(std::string_view keys, std::string_view name) {
  const size_t at = ("," + std::string(keys)).find("," + std::string(name) + "=");
  if (at == std::string::npos) return -1;
  size_t i = at + name.size() + 1;
  if (i < keys.size() && (keys[i] < '0' || keys[i] > '9')) return keys[i];
  return Number(keys, i);
}

// One kitty graphics command; the payload collects over chunks until m=0.
void PlayKitty(std::string_view command, Canvas& canvas, Cursor at, std::string& payload, std::string& first_keys) {
  const size_t semicolon = command.find(';');
  const std::string_view keys = command.substr(0, semicolon);
  if (Key(keys, "a") == 'd') {
    // Only counted; pixels already painted stay on the canvas.
    ++canvas.kitty_deletes;
    return;
  }
  if (Key(keys, "a") == 'q') return;  // the start-up query, no image
  // Size and compression are read from the first chunk, so its keys are kept until the last one.
  if (payload.empty() && first_keys.empty()) first_keys = std::string(keys);
  if (semicolon != std::string_view::npos) payload += command.substr(semicolon + 1);
  // A command without m gives -1 here and so counts as complete.
  if (Key(keys, "m") == 1) return;
  const int width = Key(first_keys, "s"), height = Key(first_keys, "v");
  std::string data = Unbase64(payload);
  payload.clear();
  const bool packed = Key(first_keys, "o") == 'z';
  // Cleared before the checks below, so that an image given up there leaves nothing behind for the
  // next one; the keys needed are read by now.
  first_keys.clear();
  if (width <= 0 || height <= 0) return;
  std::vector<uint8_t> rgb(static_cast<size_t>(width * height * 3));
  uLongf size = static_cast<uLongf>(rgb.size());
  if (packed) {
    if (uncompress(rgb.data(), &size, reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size())) !=
        Z_OK)
      return;
  } else {
    // Cut or filled up with zeros to the exact size, so the copy cannot run past rgb.
    data.resize(rgb.size());
    std::copy(data.begin(), data.end(), rgb.begin());
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>((y * width + x) * 3);
      Paint(canvas, at.column * canvas.cell_width + x, at.row * canvas.cell_height + y,
            Rgb{rgb[i], rgb[i + 1], rgb[i + 2]});
    }
  }
  ++canvas.kitty_images;
}

}  // namespace

Canvas MakeCanvas(int width, int height, int cell_width, int cell_height) {
  Canvas canvas;
  canvas.pixels = testing_support::BlackPicture(width, height);
  canvas.cell_width = cell_width;
  canvas.cell_height = cell_height;
  return canvas;
}

void Play(std::string_view bytes, Canvas& canvas) {
  Cursor cursor;
  std::string payload, first_keys;
  for (size_t i = 0; i < bytes.size();) {
    if (bytes.compare(i, 3, "\u2580") == 0) {
      ++canvas.half_blocks;
      i += 3;
      continue;
    }
    if (bytes[i] != '\x1b' || i + 1 >= bytes.size()) {
      ++i;
      continue;
    }
    const char kind = bytes[i + 1];
    if (kind == 'P' || kind == '_') {
      const size_t end = bytes.find("\x1b\\", i);
      if (end == std::string_view::npos) return;
      const std::string_view body = bytes.substr(i + 2, end - i - 2);
      if (kind == 'P' && body.find('q') != std::string_view::npos)
        PlaySixel(body.substr(body.find('q') + 1), canvas, cursor);
      if (kind == '_' && !body.empty() && body[0] == 'G')
        PlayKitty(body.substr(1), canvas, cursor, payload, first_keys);
      i = end + 2;
    } else if (kind == '[') {
      // Parameter bytes such as digits, ';' and '?' all sort below '@', so the first byte from '@'
      // to '~' ends the sequence.
      size_t end = i + 2;
      while (end < bytes.size() && !(bytes[end] >= '@' && bytes[end] <= '~')) ++end;
      if (end >= bytes.size()) return;
      const std::string_view parameters = bytes.substr(i + 2, end - i - 2);
      if (bytes[end] == 'H') {
        size_t k = 0;
        // A missing number reads as 0 and is raised to 1, so a bare "H" goes to the top left;
        // "3;1H" gives row 2, column 0.
        cursor.row = std::max(Number(parameters, k), 1) - 1;
        if (k < parameters.size()) ++k;
        cursor.column = std::max(Number(parameters, k), 1) - 1;
      } else if (bytes[end] == 'J' && parameters == "2") {
        std::fill(canvas.pixels.rgb.begin(), canvas.pixels.rgb.end(), 0);
      }
      i = end + 1;
    } else {
      i += 2;
    }
  }
}

double EqualShare(const Canvas& canvas, const Picture& expected, int left, int top, int scale) {
  int equal = 0, counted = 0;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      const int cx = left + x * scale, cy = top + y * scale;
      // Off the canvas a colour other than black stands in, so that the pixel is counted and not
      // skipped below.
      const Rgb a = cx < canvas.pixels.width && cy < canvas.pixels.height ? canvas.pixels.At(cx, cy) : Rgb{1, 1, 1};
      const Rgb b = expected.At(x, y);
      if (a == Rgb{} && b == Rgb{}) continue;  // black on both: the background says nothing
      ++counted;
      // Sixel colours pass through whole percents: 85 becomes 33 percent and comes back as 84,
      // hence the tolerance.
      equal += std::abs(a.red - b.red) <= 3 && std::abs(a.green - b.green) <= 3 && std::abs(a.blue - b.blue) <= 3;
    }
  }
  return counted == 0 ? 1.0 : double(equal) / counted;
}

}  // namespace terminal_test
