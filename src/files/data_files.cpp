#include "files/data_files.h"

#include <algorithm>
#include <vector>

#include "exact/exact_number.h"
#include "files/picture_files.h"
#include "graphics/driver.h"
#include "platform/cp437.h"
#include "platform/machine/dos_files.h"
#include "platform/one_based.h"
#include "screen/colours.h"
#include "screen/messages.h"
#include "screen/pointer.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

using platform::Nth;

namespace files {

std::string CurrentFileName;

namespace {

using platform::DosError;
using platform::DosHandle;
using screen::KeyCode;
using screen::TextRole;
namespace keys = screen::keys;

constexpr int kSavedInputVectors = 3;  // of each object
constexpr int kResultZeroTestCount = 3;
constexpr int kInputRecordsOfFirstObject = 3;

constexpr uint8_t kWriteErrorColumn = 40;
constexpr uint8_t kWriteErrorRow = 20;
constexpr screen::ErrorCode kWriteError = 21;
constexpr uint8_t kCauseRow = 17;  // above the message  // "Ungültige Laufwerksbezeichnung oder volle Diskette"

constexpr uint8_t kBlink = 0x80;

constexpr screen::CharSet FileNameCharacters() {
  screen::CharSet set{'-', ':', '\\'};
  set.AddRange('0', '9');
  set.AddRange('A', 'Z');
  set.AddRange('a', 'z');
  return set;
}
constexpr screen::CharSet kFileNameCharacters = FileNameCharacters();
constexpr screen::CharSet kFileNameExits{keys::Enter, keys::Esc};
constexpr screen::CharSet kOverwriteAnswers{keys::Esc, 'J', 'N'};

// The prompt's text window: the inside of its frame, over every row so that
// the title and the key hint can stand on the frame lines.
constexpr uint8_t kPromptLeft = 3, kPromptRight = 39;

// On the four-colour CGA mode in graphics the roles cannot be shown, so fixed
// colour pairs take their place.
bool CgaGraphics() { return screen::GraphicsActive && graphics::CurrentAdapter == graphics::AdapterKind::CgaMedium; }

void PushRoleOrPair(TextRole role, uint8_t foreground, uint8_t background) {
  if (CgaGraphics()) {
    screen::PushColour(foreground, background);
  } else {
    screen::PushAttribute(screen::Colour(role));
  }
}

// The extension of a chosen name: what follows its last point.
std::string_view Extension(std::string_view name) {
  const size_t point = name.rfind('.');
  return point == std::string_view::npos ? std::string_view{} : name.substr(point + 1);
}

bool IsResultFile(std::string_view name) {
  const std::string_view extension = Extension(name);
  std::string upper(extension);
  for (char& c : upper) c = static_cast<char>(screen::UpCase(static_cast<KeyCode>(c)));
  return upper == "ERG";
}

// Where record i (from 1) of a data file goes; nothing when the objects have
// no place for it.
exact::Vector* RecordTarget(int i, bool result_file, exact::VectorBlock& first, exact::VectorBlock& second) {
  if (result_file) return i <= exact::kBlockSize ? &Nth(second, i) : nullptr;
  if (i <= kInputRecordsOfFirstObject) return &Nth(first, i);
  const int j = i - kInputRecordsOfFirstObject;
  return j <= exact::kBlockSize ? &Nth(second, j) : nullptr;
}

// Whether a file of `size` bytes can be a data file: no more whole records
// than the objects have room for (a short piece at the end is read as
// nothing, as the program always did).
bool DataFileSize(uint32_t size, bool result_file) {
  const int room = result_file ? exact::kBlockSize : kInputRecordsOfFirstObject + exact::kBlockSize;
  return size / kVectorRecordBytes <= static_cast<uint32_t>(room);
}

// A name that is only a drive or a directory ("C:", "SUB\") names no file:
// the extension alone would become the file's whole name.
bool NamesAFile(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
  const size_t separator = name.rfind('\\');
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  return !name.empty();
}

// A name too long for the question's window is shortened at its start, where
// the directory part stands; the end with the extension stays.
constexpr size_t kLongestShownDeleteName = 56;

std::string ShownDeleteName(std::string_view name) {
  std::string shown = ShownHostName(name);
  if (shown.size() > kLongestShownDeleteName) shown = ".." + shown.substr(shown.size() - (kLongestShownDeleteName - 2));
  return shown;
}

// An erase that failed (a write-protected file or directory) leaves the
// file; the user is told so instead of believing it gone.
void ShowDeleteFailed() {
  screen::Beep(screen::kErrorBeepHz);
  screen::PushAttribute(screen::Colour(TextRole::ErrorColour));
  screen::OpenWindow(28, 21, 52, 22);
  screen::WriteCentred("Fehler beim Löschen"_cp437, 1);
  screen::WriteCentred("beliebige Taste drücken"_cp437, 2);
  screen::GetKey(false);
  screen::CloseWindow();
  screen::PopColour();
}

}  // namespace

VectorRecord VectorToRecord(const exact::Vector& vector) {
  VectorRecord record{};
  for (size_t k = 0; k < vector.size(); ++k) {
    const exact::ExactNumberBytes bytes = exact::ExactNumberToBytes(vector[k]);
    std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(k * exact::kExactNumberBytes));
  }
  return record;
}

exact::Vector VectorFromRecord(std::span<const uint8_t, kVectorRecordBytes> record) {
  exact::Vector vector{};
  for (size_t k = 0; k < vector.size(); ++k) {
    vector[k] =
        exact::ExactNumberFromBytes(record.subspan(k * exact::kExactNumberBytes).first<exact::kExactNumberBytes>());
  }
  return vector;
}

bool FileExists(std::string_view name, std::string_view extension) {
  DosHandle handle = 0;
  if (platform::DosOpen(std::string(name) + std::string(extension), platform::DosOpenMode::kRead, handle) !=
      DosError::kNone) {
    return false;
  }
  platform::DosClose(handle);
  return true;
}

KeyCode AskOverwrite() {
  PushRoleOrPair(TextRole::ErrorColour, 1, 2);
  screen::Beep(screen::kKeyBeepHz);
  screen::OpenWindow(7, 21, 31, 22);
  screen::WriteCentred("Datei schon vorhanden !", 1);
  screen::WriteCentred("Überschreiben (J/N)    "_cp437, 2);
  const KeyCode key = screen::ReadChoice(kOverwriteAnswers, 23, 2, '?');
  screen::CloseWindow();
  screen::SetTextWindow(kPromptLeft, 1, kPromptRight, screen::kScreenRows);
  screen::PopColour();
  return key;
}

KeyCode AskFileName(std::string& name, std::string_view extension, std::string_view title) {
  const bool cga = CgaGraphics();
  PushRoleOrPair(TextRole::HelpWindowColour, 1, 3);
  screen::OpenWindow(2, 22, 39, 24);
  screen::SetTextWindow(kPromptLeft, 1, kPromptRight, screen::kScreenRows);
  screen::WriteCentred(title, 21);
  screen::WriteCentred(" Taste drücken "_cp437, 25);
  if (cga) screen::PushColour(2, 3);
  screen::WriteAt(1, 23, "Dateiname:");
  KeyCode key = keys::Esc;
  for (;;) {
    if (name.size() > kMaxFileNameLength) name.resize(kMaxFileNameLength);
    key = screen::EditLine(name, static_cast<int>(name.size()), 12, 23, kMaxFileNameLength, kMaxFileNameLength, false,
                           kFileNameCharacters, kFileNameExits);
    if (key != keys::Enter) break;
    if (!NamesAFile(name)) {
      screen::Beep(screen::kKeyBeepHz);
      continue;
    }
    if (!FileExists(name, extension)) break;
    const KeyCode answer = AskOverwrite();
    if (answer == 'J') break;
    if (answer == keys::Esc) {
      key = keys::Esc;
      break;
    }
  }
  screen::CloseWindow();
  if (cga) screen::PopColour();
  screen::PopColour();
  return key;
}

namespace {

// Message 21, and above it the cause where the host told it. Both windows
// stay open until the caller closes them.
void ShowWriteError() {
  screen::ShowErrorMessage(kWriteErrorColumn, kWriteErrorRow, kWriteError);
  const std::string cause = FailureCauseText();
  if (cause.empty()) return;
  const std::string text = " Grund: " + cause + " ";
  const auto left = static_cast<uint8_t>(kWriteErrorColumn - text.size() / 2);
  screen::PushAttribute(screen::Colour(TextRole::FrameColour));
  screen::OpenWindow(left, kCauseRow, static_cast<uint8_t>(left + text.size()), kCauseRow);
  screen::PopColour();
  if (!screen::LastWindowOpened()) return;
  screen::PushAttribute(screen::Colour(TextRole::ErrorColour));
  screen::WriteText(text);
  screen::PopColour();
}

}  // namespace

std::string FailureCauseText() {
  switch (platform::LastDosFailureCause()) {
    case platform::DosFailureCause::ReadOnly: return std::string("schreibgeschützt"_cp437);
    case platform::DosFailureCause::AccessDenied: return "Zugriff verweigert";
    case platform::DosFailureCause::DiskFull: return std::string("Datenträger voll"_cp437);
    case platform::DosFailureCause::Unknown: break;
  }
  return {};
}

bool WriteVectorFile(std::string_view file_name, std::span<const exact::Vector> vectors) {
  DosHandle handle = 0;
  // The new contents go beside the old file, which they replace only once
  // every record is safely written: a failed save never destroys a file.
  bool ok = platform::DosCreateReplacement(file_name, handle) == DosError::kNone;
  if (ok) {
    for (const exact::Vector& vector : vectors) {
      const VectorRecord record = VectorToRecord(vector);
      uint32_t count = 0;
      if (platform::DosWrite(handle, record, count) != DosError::kNone || count != record.size()) {
        ok = false;  // the later records would fail the same way
        break;
      }
    }
    if (ok) {
      ok = platform::DosCommitReplacement(handle) == DosError::kNone;
    } else {
      platform::DosClose(handle);
    }
  }
  if (!ok) ShowWriteError();
  return ok;
}

namespace {

// A task without results leaves no result file of an earlier task under its
// name: the pair of files always belongs together. False (after message 21)
// when an old one cannot be removed.
bool RemoveOldResultFile(const std::string& file_name) {
  const DosError error = platform::DosErase(file_name);
  if (error == DosError::kNone || error == DosError::kFileNotFound) return true;
  ShowWriteError();
  return false;
}

}  // namespace

void SaveTaskData(const exact::VectorBlock& first, const exact::VectorBlock& second, const exact::Vector& result_a,
                  const exact::Vector& result_b) {
  // A failed write's message stays up while the name is edited again and is
  // closed before the next write, so that failures never pile up windows.
  const int depth = screen::WindowDepth();
  for (;;) {
    const KeyCode key = AskFileName(CurrentFileName, ".VEK", " Daten speichern ");
    for (int i = 0; i <= screen::kMaxWindowDepth && screen::WindowDepth() > depth; ++i) screen::CloseWindow();
    if (key != keys::Enter) break;
    std::vector<exact::Vector> input(first.begin(), first.begin() + kSavedInputVectors);
    input.insert(input.end(), second.begin(), second.begin() + kSavedInputVectors);
    if (!WriteVectorFile(CurrentFileName + ".VEK", input)) continue;
    std::vector<exact::Vector> results;
    for (const exact::Vector* result : {&result_a, &result_b}) {
      if (!exact::AllZero(*result, kResultZeroTestCount)) results.push_back(*result);
    }
    if (results.empty() ? RemoveOldResultFile(CurrentFileName + ".ERG")
                        : WriteVectorFile(CurrentFileName + ".ERG", results)) {
      break;
    }
  }
  // The messages of failed writes are still open.
  for (int i = 0; i <= screen::kMaxWindowDepth && screen::WindowDepth() > 0; ++i) screen::CloseWindow();
}

uint8_t LoadTaskData(exact::VectorBlock& first, exact::VectorBlock& second) {
  const ChosenFile chosen = ChooseFile(ChooserKind::DataFiles);
  if (chosen.cancelled) return kLoadCancelled;
  const bool result_file = IsResultFile(chosen.name);
  DosHandle handle = 0;
  if (platform::DosOpen(chosen.name, platform::DosOpenMode::kRead, handle) != DosError::kNone) return kLoadCancelled;
  uint32_t size = 0;
  if (platform::DosFileSize(handle, size) != DosError::kNone || !DataFileSize(size, result_file)) {
    // Not a data file of the program: nothing of it reaches the form.
    platform::DosClose(handle);
    ShowPictureError(PictureError::ReadError);
    return kLoadCancelled;
  }
  // Whole records only: a short piece at the end of the file is no vector.
  for (int i = 1;; ++i) {
    VectorRecord record{};
    uint32_t count = 0;
    if (platform::DosRead(handle, record, count) != DosError::kNone || count < record.size()) break;
    exact::Vector* target = RecordTarget(i, result_file, first, second);
    if (target == nullptr) break;
    *target = VectorFromRecord(record);
  }
  platform::DosClose(handle);
  return 0;
}

void DeleteChosenFile(ChooserKind kind) {
  const ChosenFile chosen = ChooseFile(kind);
  if (chosen.cancelled) return;
  const std::string shown = ShownDeleteName(chosen.name);
  const std::string_view ask = " Soll die Datei ";
  // The question's line must not fill the window's width, or it would wrap.
  const int width = std::max<int>(31, static_cast<int>(ask.size() + shown.size()) + 3);
  const int left = width == 31 ? 25 : 40 - width / 2;
  screen::PushAttribute(screen::Colour(TextRole::EditColour));
  screen::OpenWindow(static_cast<uint8_t>(left), 14, static_cast<uint8_t>(left + width - 1), 18);
  screen::WriteText(ask);
  screen::PushAttribute(static_cast<uint8_t>(screen::Colour(TextRole::ErrorColour) | kBlink));
  screen::WriteText(" " + shown + " ");
  screen::PopColour();
  screen::WriteText("\r\n\r\n");
  screen::WriteText(" wirklich gelöscht werden ?"_cp437);
  screen::WriteAt(11, 5, "(J/N/Esc) > ");
  const screen::ClickKeysScope clicks(screen::AnswerClicks(5, "JN"));
  const KeyCode key = screen::GetKey(true);
  if (screen::UpCase(key) == 'J' && platform::DosErase(chosen.name) != DosError::kNone) ShowDeleteFailed();
  screen::CloseWindow();
  screen::PopColour();
}

void ResetDataFiles() { CurrentFileName.clear(); }

}  // namespace files
