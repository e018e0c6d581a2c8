// Colour roles: every screen element is drawn in a role, and the roles hold
// the attribute (text) or colour number (graphics).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace screen {

enum class TextRole : uint8_t {
  StandardColour,
  HintColour1,
  HintColour2,
  HintColour3,
  FrameColour,
  HelpWindowColour,
  MenuColour,
  ErrorColour,
  InfoColour,
  EditColour,
  FileNameColour,
};

enum class GraphicsRole : uint8_t {
  ObjectColour1,
  TraceColour1,
  ObjectColour2,
  TraceColour2,
  PointColour,
  AxesColour,
};

constexpr int kTextRoleCount = 11;
constexpr int kGraphicsRoleCount = 6;

extern std::array<uint8_t, kTextRoleCount> TextColours;
extern std::array<uint8_t, kGraphicsRoleCount> GraphicsColours;

uint8_t Colour(TextRole role);
uint8_t Colour(GraphicsRole role);
void SetDefaultColours();
// The colour roles unset, as before SetDefaultColours.
void ResetColours();

}  // namespace screen
