#include "screen/colours.h"

#include "graphics/driver.h"
#include "platform/machine/ports.h"

namespace screen {

std::array<uint8_t, kTextRoleCount> TextColours{};
std::array<uint8_t, kGraphicsRoleCount> GraphicsColours{};

namespace {

constexpr std::array<uint8_t, kTextRoleCount> kDefaultTextColours = {
    0x0E,  // StandardColour: yellow on black
    0x0C,  // HintColour1: light red on black
    0x07,  // HintColour2: light grey on black
    0x74,  // HintColour3: red on light grey
    0x0B,  // FrameColour: light cyan on black
    0x71,  // HelpWindowColour: blue on light grey
    0x2F,  // MenuColour: white on green
    0x4F,  // ErrorColour: white on red
    0x2E,  // InfoColour: yellow on green
    0x1F,  // EditColour: white on blue
    0x79,  // FileNameColour: light blue on light grey
};
constexpr std::array<uint8_t, kGraphicsRoleCount> kDefaultGraphicsColours = {14, 9, 10, 15, 13, 12};
constexpr std::array<uint8_t, kGraphicsRoleCount> kDefaultCgaColours = {3, 2, 1, 2, 2, 2};

constexpr uint16_t kColourSelectPort = 0x3D9;

}  // namespace

uint8_t Colour(TextRole role) { return TextColours[static_cast<std::size_t>(role)]; }
uint8_t Colour(GraphicsRole role) { return GraphicsColours[static_cast<std::size_t>(role)]; }

void SetDefaultColours() {
  platform::PortOut(kColourSelectPort, 8);
  TextColours = kDefaultTextColours;
  GraphicsColours =
      graphics::CurrentAdapter == graphics::AdapterKind::CgaMedium ? kDefaultCgaColours : kDefaultGraphicsColours;
}

void ResetColours() {
  TextColours = {};
  GraphicsColours = {};
}

}  // namespace screen
