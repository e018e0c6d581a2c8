/*
 * Writes and reads RGB pictures through libpng's simplified interface, in which a png_image
 * carries size and format between the calls.
 */
#include "platform/hosts/headless/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace platform::headless {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool WritePng(const std::string& path, const render::Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  // The row stride 0 means rows without padding, so rgb must hold width * height * 3 bytes.
  const int written = png_image_write_to_stdio(&image, file.get(), 0, picture.rgb.data(), 0, nullptr);
  png_image_free(&image);
  // Buffered data may reach the disk only at the close, so its result counts too; release keeps
  // the deleter from closing the file twice.
  const bool closed = std::fclose(file.release()) == 0;
  return written != 0 && closed;
}

bool ReadPng(const std::string& path, render::Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  // PNG_IMAGE_SIZE depends on the format, which must therefore be set before this line.
  picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  const int read = png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr);
  png_image_free(&image);
  return read != 0;
}

}  // namespace platform::headless
