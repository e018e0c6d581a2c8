// A virtual X display (Xvfb) for the window host's tests: processes started
// and ended by their id, screenshots of a window, and the comparison of a
// window with a picture scaled as the window host scales it.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "platform/hosts/sdl/picture_scaling.h"
#include "platform/render/renderer.h"

namespace e2e {

// How long a test waits for a window to show what it should; a healthy run
// needs a fraction of it.
constexpr auto kPatience = std::chrono::seconds(20);

bool ToolInstalled(const std::string& tool);
// The first line a shell command prints.
std::string FirstLine(const std::string& command);

struct Child {
  pid_t pid = -1;
  int exit_code = -1;  // once it has ended
};

struct Variable {
  std::string name;
  std::string value;
};

// Starts a program with standard input and output on /dev/null and its
// errors in `error_file` (or /dev/null); keep_fd stays open in it.
Child Spawn(const std::vector<std::string>& arguments, const std::string& directory,
            const std::vector<Variable>& environment, int keep_fd = -1, const std::string& error_file = "");
// Waits until the child ends; false when it is still running after kPatience.
bool AwaitExit(Child& child);
void Stop(Child& child);

// Xvfb on a display number it picks itself.
struct VirtualDisplay {
  Child server;
  std::string name;  // ":N"; empty when Xvfb did not start
};
VirtualDisplay StartVirtualDisplay(const std::string& screen = "1600x1200x24");

// The id of the visible window named "vekraum", waiting for it; empty if none appears.
std::string FindWindow(const std::string& display);

// Window pixels that differ from the picture scaled by the window host's own
// scaling, black around it; empty when they are identical.
std::string CompareWindow(const platform::render::Picture& window, const platform::render::Picture& picture,
                          platform::sdl::ScaleMode mode);

struct Shown {
  std::string difference = "no screenshot";
  int width = 0;
  int height = 0;
};
// Takes screenshots of the window into `shot` until it shows `picture` (at
// `width`, unless 0) or kPatience has passed; `between` runs between tries.
Shown AwaitWindowPicture(const std::string& display, const std::string& window,
                         const platform::render::Picture& picture, const std::filesystem::path& shot, int width = 0,
                         const std::function<void()>& between = {},
                         platform::sdl::ScaleMode mode = platform::sdl::ScaleMode::Sharp);

}  // namespace e2e
