// PNG files of rendered pictures (8-bit RGB).
#pragma once
#include <string>

#include "platform/render/renderer.h"

namespace platform::headless {

// False when the file cannot be written.
bool WritePng(const std::string& path, const render::Picture& picture);
// False when the file is missing or not a PNG; any PNG is read as 8-bit RGB.
bool ReadPng(const std::string& path, render::Picture& picture);

}  // namespace platform::headless
