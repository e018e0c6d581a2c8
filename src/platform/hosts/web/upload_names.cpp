/*
 * Rebuilds an uploaded file's name one decoded character at a time, keeping those that a DOS path
 * and code page 437 can carry and putting '_' for the rest.
 */
#include "platform/hosts/web/upload_names.h"

#include <string_view>

#include "platform/cp437.h"

namespace platform::web {
namespace {

constexpr std::u32string_view kPathCharacters = U"/\\:*?";

bool Usable(char32_t character) {
  if (kPathCharacters.find(character) != std::u32string_view::npos) return false;
  const int byte = UnicodeToCp437(character);
  return byte >= ' ';
}

}  // namespace

std::string UploadName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return {};
  std::string mapped;
  for (size_t at = 0; at < name.size();) {
    const char32_t character = DecodeUtf8(name, at);
    // The result is empty only for the first character, so ".a:b" becomes "_a_b".
    AppendUtf8(mapped, mapped.empty() && character == U'.' ? U'_' : Usable(character) ? character : U'_');
  }
  return mapped;
}

}  // namespace platform::web
