/*
 * Sets up the emulated machine for a test and reads its results back. StartMachine parses the key
 * script, installs a headless host that throws ScriptUsedUp at the end of the script, and then
 * resets the program state. The readers take characters and attributes straight from text memory,
 * so they show what the program really wrote.
 */
#include "test_support.h"

#include "frame/program_state.h"
#include "graphics/driver.h"
#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/hosts/headless/key_script.h"
#include "platform/machine/heap.h"
#include "platform/machine/machine.h"
#include "platform/machine/memory.h"
#include "screen/colours.h"
#include "screen/text_screen.h"

namespace testing_support {

void MachineTest::Start(std::string_view script, uint32_t heap_bytes) {
  StartMachine(script, platform::MachineOptions{heap_bytes, {}});
}

void MachineTest::StartMachine(std::string_view script, const platform::MachineOptions& machine) {
  platform::headless::ParsedScript parsed = platform::headless::ParseKeyScript(script);
  // A script that doesn't parse fails the test and returns here, before the host is replaced.
  ASSERT_EQ(parsed.error, "");
  platform::headless::HeadlessOptions options;
  options.script = std::move(parsed.items);
  host_ = std::make_unique<platform::headless::HeadlessHost>(std::move(options));
  host_->SetOnScriptUsedUp([] { throw ScriptUsedUp{}; });
  // The platform gets a plain pointer while host_ keeps ownership, so the host has to live as long
  // as the program code runs.
  platform::InstallHost(host_.get());
  frame::ResetProgramState(machine);
  // As the program's start-up leaves them: the graphics driver's handler for
  // failed allocations and the colour roles.
  platform::SetAllocationFailureHandler(screen::HandleAllocationFailure);
  screen::SetDefaultColours();
}

uint8_t MachineTest::CharAt(int column, int row) const {
  // A cell is a character byte followed by its attribute, and a row is 160 bytes. Column 3 of row
  // 24 is at 4 + 3680 = 3684, its attribute at 3685.
  return platform::PeekByte(
      platform::FarPtr{screen::TextSegment, static_cast<uint16_t>((column - 1) * 2 + (row - 1) * 160)});
}

uint8_t MachineTest::AttrAt(int column, int row) const {
  return platform::PeekByte(
      platform::FarPtr{screen::TextSegment, static_cast<uint16_t>((column - 1) * 2 + (row - 1) * 160 + 1)});
}

std::string MachineTest::Text(int column, int row, int length) const {
  std::string bytes;
  // length counts screen cells; the UTF-8 result can have more bytes.
  for (int c = column; c < column + length; ++c) bytes += static_cast<char>(CharAt(c, row));
  return platform::Cp437ToUtf8(bytes);
}

std::string MachineTest::Row(int row) const { return Text(1, row, 80); }

std::vector<uint32_t> MachineTest::BeepFrequencies() const {
  std::vector<uint32_t> out;
  for (const auto& beep : host_->Beeps()) out.push_back(beep.frequency_hz);
  return out;
}

platform::render::Picture BlackPicture(int width, int height) {
  platform::render::Picture picture;
  picture.width = width;
  picture.height = height;
  // Three bytes per pixel, all zero for black.
  picture.rgb.assign(static_cast<size_t>(width * height * 3), 0);
  return picture;
}

}  // namespace testing_support
