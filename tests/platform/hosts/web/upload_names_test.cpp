#include "platform/hosts/web/upload_names.h"

#include <gtest/gtest.h>

namespace {

using platform::web::UploadName;

struct NameCase {
  const char* name;
  const char* expected;  // "" when the name is refused
};

TEST(UploadNames, NamesBecomeOnesTheProgramCanOpen) {
  const NameCase cases[] = {
      {"BILD.VEK", "BILD.VEK"},
      {"Übung 1.erg", "Übung 1.erg"},    // umlauts and blanks are code page 437
      {"Grüße αβ.VEK", "Grüße α_.VEK"},  // β is not: ß looks alike but is another letter
      {"a/b.VEK", "a_b.VEK"},
      {"a\\b.VEK", "a_b.VEK"},
      {"C:BILD.GRF", "C_BILD.GRF"},  // would read as a drive
      {"wer?*.VEK", "wer__.VEK"},
      {"Ebene€.VEK", "Ebene_.VEK"},
      {"Tab\there.VEK", "Tab_here.VEK"},
      {"\xE2\x98\xBA.VEK", "_.VEK"},  // ☺ is code page 437 byte 1, shown as a control code
      {".versteckt.VEK", "_versteckt.VEK"},
      {"..BILD.VEK", "_.BILD.VEK"},
      {"", ""},
      {".", ""},
      {"..", ""},
  };
  for (const NameCase& c : cases) EXPECT_EQ(UploadName(c.name), c.expected) << c.name;
}

}  // namespace
