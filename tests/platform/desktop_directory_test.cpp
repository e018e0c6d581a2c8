/*
 * Checks which working directory is chosen from a home folder and the text of the desktop's user
 * folder settings, both passed in as plain strings.
 */
#include "platform/desktop_directory.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopDirectory, TheVekraumFolderOfTheDocumentsElseOfTheHome) {
  struct Case {
    const char* home;
    const char* user_dirs;
    const char* expected;
  };
  // Inside the quotes $HOME stands for the first column, so $HOME/Dokumente under /home/anna gives
  // /home/anna/Dokumente/Vekraum. An empty home gives an empty result even when the documents path
  // is absolute.
  const Case cases[] = {
      {"/home/anna", "", "/home/anna/Vekraum"},
      {"/home/anna", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "/home/anna/Dokumente/Vekraum"},
      {"/home/anna", "# a comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"/srv/anna\"\n",
       "/srv/anna/Vekraum"},
      // A documents folder that is the home itself, or a line the desktop never writes.
      {"/home/anna", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "/home/anna/Vekraum"},
      {"/home/anna", "XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/anna/Vekraum"},
      {"/home/anna", "XDG_DOCUMENTS_DIR=Dokumente\n", "/home/anna/Vekraum"},
      {"/home/anna", "XDG_DOCUMENTS_DIR=\"relative/path\"\n", "/home/anna/Vekraum"},
      {"", "XDG_DOCUMENTS_DIR=\"/srv/anna\"\n", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DesktopWorkingDirectory(c.home, c.user_dirs), c.expected) << c.home << " " << c.user_dirs;
  }
}

}  // namespace
