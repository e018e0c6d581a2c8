// DOS directory search: the entries of a directory that match a wildcard
// pattern in DOS style ("*.VEK", "A?.*") and a set of attributes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/dos.h"

namespace platform {

constexpr uint8_t kDosAttributeDirectory = 0x10;
constexpr uint8_t kDosAttributeArchive = 0x20;
constexpr uint8_t kDosAttributeAny = 0x3F;

struct DosDirectoryEntry {
  std::string name;  // the whole host name, as it is spelt
  uint8_t attribute = 0;
};

// The entry found last, and the entries still to come.
struct DosSearchRec {
  std::string name;
  uint8_t attribute = 0;
  std::vector<DosDirectoryEntry> pending;
  size_t next = 0;
};

// pattern: an optional drive and directory, then a wildcard name. Files are
// always found; directories only when `attributes` holds the directory bit.
// Subdirectories list "." and ".." first, as DOS does; a drive's root has neither.
// kNoMoreFiles when nothing matches.
DosError DosFindFirst(std::string_view dos_pattern, uint8_t attributes, DosSearchRec& search);
// The next match, or kNoMoreFiles.
DosError DosFindNext(DosSearchRec& search);

// Wildcard matching as DOS does it on the name and the extension separately
// ("*" ends a part, "?" is any character or none), without regard to case and
// without DOS's length limits. The extension is what follows the last point.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

}  // namespace platform
