// Runs the built program on the headless host in a scratch directory and
// compares what it leaves with golden files beside the tests.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
  int exit_code = -1;
  std::string screen;      // the text dump, if one was written
  std::string attributes;  // the attribute dump
  std::string png;         // the display as a picture
  std::vector<std::string> beeps;
  std::map<std::string, std::string> files;  // what the program left in the scratch directory, by name
};

// A name ending in "/" makes a directory, a name with "/" inside puts the
// file into one. A mode (such as 0500 or 0000) is set once everything is in
// place; the program then runs as a user without privileges, so that the
// modes hold even when the tests run as root.
struct ScratchFile {
  std::string name;
  std::string content;
  int mode = -1;  // -1: as created
};

// `keys` in key-script syntax; `arguments` are further command-line arguments;
// `files` are placed in the scratch directory (the start directory) first.
RunResult RunProgram(const std::string& keys, const std::vector<std::string>& arguments = {},
                     const std::vector<ScratchFile>& files = {});

// False when a run with modes cannot be made to hold the modes (running as
// root without setpriv); such a test is skipped.
bool ModesHold();

// testing_support::CompareGolden of tests/e2e/golden/NAME.
std::string CompareGolden(const std::string& name, const std::string& actual);

// The attributes of one screen row (1-based) from an attribute dump.
std::vector<int> AttributeRow(const std::string& attributes, int row);

}  // namespace e2e
