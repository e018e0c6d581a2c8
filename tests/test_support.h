// A fresh emulated PC with the headless host for in-process tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/headless/headless_host.h"
#include "platform/machine/machine.h"
#include "platform/render/renderer.h"

namespace testing_support {

// Thrown when the program waits for a key and the script is used up.
struct ScriptUsedUp {};

class MachineTest : public ::testing::Test {
 protected:
  // Resets the machine and every module, then types `script` as keys arrive.
  void Start(std::string_view script, uint32_t heap_bytes = 0);
  // The same on a machine with the given adapter, parameters and heap.
  void StartMachine(std::string_view script, const platform::MachineOptions& options);
  // Screen row (1-based) as UTF-8, 80 characters.
  std::string Row(int row) const;
  std::string Text(int column, int row, int length) const;
  uint8_t CharAt(int column, int row) const;
  uint8_t AttrAt(int column, int row) const;
  std::vector<uint32_t> BeepFrequencies() const;
  platform::headless::HeadlessHost& Host() { return *host_; }

 private:
  std::unique_ptr<platform::headless::HeadlessHost> host_;
};

// A picture of `width` x `height` black pixels.
platform::render::Picture BlackPicture(int width, int height);

// Runs `action` until the script is used up.
template <class Action>
void RunUntilScriptUsedUp(Action action) {
  try {
    action();
    FAIL() << "the script should have been used up";
  } catch (const ScriptUsedUp&) {
  }
}

}  // namespace testing_support
