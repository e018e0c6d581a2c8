// The file chooser: one full-width screen with the current directory and its
// free space, the matching files in sorted lists of five names a line, the
// subdirectories and the other drives. The user moves a highlight, changes
// directory or drive by choosing them, and confirms a file with Enter.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

enum class ChooserKind : uint8_t {
  PictureFiles = 5,        // "Einlesen einer Datei": the GRF list
  DataFiles = 6,           // "Einlesen einer Datei": the VEK and ERG lists
  DeletePictureFile = 15,  // the picture files under "Löschen einer Grafikdatei"
  DeleteDataFile = 16,     // the data files under "Löschen einer Datendatei"
};

struct ChosenFile {
  // The file's whole name with its extension, relative to the directory that
  // is current when the chooser ends; empty after Esc.
  std::string name;
  bool cancelled = true;
};

// Shows the chooser until a file is chosen or Esc is pressed. It may change
// the current drive and directory; the screen is restored as it was.
ChosenFile ChooseFile(ChooserKind kind);

// Names are shown cut to this many characters; the whole name is kept to open.
constexpr size_t kShownNameLength = 8;

// A name from the host's directories as the screen shows it: in code page 437,
// with each control character as '?', since the console would act on it (a
// line feed in a name would move the text below the frame or scroll the screen).
std::string ShownHostName(std::string_view host_name);

}  // namespace files
