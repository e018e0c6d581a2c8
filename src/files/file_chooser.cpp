#include "files/file_chooser.h"

#include <array>
#include <string_view>

#include "config/directories.h"
#include "graphics/driver.h"
#include "platform/cp437.h"
#include "platform/machine/bios_video.h"
#include "platform/machine/dos.h"
#include "platform/machine/dos_files.h"
#include "platform/machine/dos_search.h"
#include "platform/machine/heap.h"
#include "platform/machine/memory.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/messages.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace files {
namespace {

using platform::FarPtr;
using platform::kDoubleBottomLeft;
using platform::kDoubleBottomRight;
using platform::kDoubleHorizontal;
using platform::kDoubleTopLeft;
using platform::kDoubleTopRight;
using platform::kDoubleVertical;
using platform::kDoubleVerticalSingleLeft;
using platform::kDoubleVerticalSingleRight;
using platform::kSingleHorizontal;
using screen::KeyCode;
using screen::TextRole;
namespace keys = screen::keys;

// One listed name, a record on the heap. Its block goes on with the sort key
// (the name before the extension, in code page 437) and then the whole host
// name, which is what a choice opens.
struct ChooserEntry {
  uint8_t column;
  uint16_t line;  // position in the list div 5, from 0
  uint8_t name_length;
  std::array<char, kShownNameLength> name;
  uint8_t extension_length;
  std::array<char, 3> extension;
  uint16_t key_length;
  uint16_t full_length;
  FarPtr next;
  FarPtr previous;
};

enum class ListKind : uint8_t { Lgs, Inv, Mat, Grf, Vek, Erg, Directories, Drives };
constexpr size_t kListCount = 8;
// The file types the scan sorts into lists, in the order of ListKind.
constexpr std::array<std::string_view, 6> kFileExtensions = {"LGS", "INV", "MAT", "GRF", "VEK", "ERG"};

struct EntryList {
  FarPtr first;
  FarPtr last;
  int count = 0;
};
using Lists = std::array<EntryList, kListCount>;

constexpr int kEntriesPerLine = 5;
constexpr int kEntryStep = 12;
constexpr int kEntryCells = 10;
constexpr uint8_t kFileColumn = 22;
constexpr uint8_t kDirectoryColumn = 18;
constexpr uint8_t kLastInnerColumn = 79;

// A group of the screen: its rows, its title and the list it shows, with the
// cursor's place in it.
struct Group {
  uint8_t header_row = 0;  // 0: the group is not shown
  uint8_t last_row = 0;
  std::string_view title;
  ListKind list = ListKind::Directories;
  FarPtr cursor;
  int line = 1;  // the cursor's line, from 1
  int first_visible = 1;
  int last_visible = 1;
};
constexpr size_t kGroupCount = 5;
using Groups = std::array<Group, kGroupCount>;
constexpr size_t kDirectoryGroup = 3;

struct KindLayout {
  std::string_view title;
  uint8_t top_row;
  bool data_files;
};

constexpr std::string_view kHelpLine =
    "Wählen: Cursortasten / Anfangsbuchstabe    Aktivieren <CR>     Abbruch <ESC>"_cp437;

KindLayout Layout(ChooserKind kind) {
  switch (kind) {
    case ChooserKind::DataFiles: return {"Einlesen einer Datei", 4, true};
    case ChooserKind::DeletePictureFile: return {"Löschen einer Grafikdatei"_cp437, 9, false};
    case ChooserKind::DeleteDataFile: return {"Löschen einer Datendatei"_cp437, 4, true};
    case ChooserKind::PictureFiles: break;
  }
  return {"Einlesen einer Datei", 9, false};
}

Group MakeGroup(uint8_t header_row, uint8_t last_row, std::string_view title, ListKind list) {
  Group group;
  group.header_row = header_row;
  group.last_row = last_row;
  group.title = title;
  group.list = list;
  return group;
}

Groups SetUpGroups(bool data_files) {
  Groups groups{};
  if (data_files) {
    groups[1] = MakeGroup(7, 10, "Eingabe-Vektoren", ListKind::Vek);
    groups[2] = MakeGroup(12, 15, "Ergebnis-Vektoren", ListKind::Erg);
  } else {
    groups[2] = MakeGroup(12, 15, "Grafik - Dateien", ListKind::Grf);
  }
  groups[3] = MakeGroup(17, 20, "Verzeichnisse", ListKind::Directories);
  groups[4] = MakeGroup(22, 22, "Laufwerke", ListKind::Drives);
  return groups;
}

// --- The entries on the heap -------------------------------------------------

ChooserEntry LoadEntry(FarPtr p) { return platform::Load<ChooserEntry>(p); }

std::string EntryBytes(FarPtr p, uint32_t skip, uint32_t length) {
  std::string bytes(length, '\0');
  platform::ReadBlock(platform::AddOffset(p, sizeof(ChooserEntry) + skip), bytes.data(), length);
  return bytes;
}

std::string EntryKey(FarPtr p) { return EntryBytes(p, 0, LoadEntry(p).key_length); }

std::string EntryFullName(FarPtr p) {
  const ChooserEntry entry = LoadEntry(p);
  return EntryBytes(p, entry.key_length, entry.full_length);
}

std::string_view ShownName(const ChooserEntry& entry) { return std::string_view(entry.name.data(), entry.name_length); }

void SetNext(FarPtr p, FarPtr next) {
  ChooserEntry entry = LoadEntry(p);
  entry.next = next;
  platform::Store(p, entry);
}

void SetPrevious(FarPtr p, FarPtr previous) {
  ChooserEntry entry = LoadEntry(p);
  entry.previous = previous;
  platform::Store(p, entry);
}

// Puts the entry behind the last one whose key is not greater, so that the
// list stays sorted and equal names keep the order of the scan.
void InsertSorted(EntryList& list, FarPtr p, const std::string& key) {
  FarPtr after = list.last;
  while (!after.IsNull() && EntryKey(after) > key) after = LoadEntry(after).previous;
  const FarPtr before = after.IsNull() ? list.first : LoadEntry(after).next;
  ChooserEntry entry = LoadEntry(p);
  entry.previous = after;
  entry.next = before;
  platform::Store(p, entry);
  if (after.IsNull()) {
    list.first = p;
  } else {
    SetNext(after, p);
  }
  if (before.IsNull()) {
    list.last = p;
  } else {
    SetPrevious(before, p);
  }
  ++list.count;
}

// The lists stop growing while the heap still has room for the windows of
// the chooser and for the message that says the lists were cut.
constexpr uint32_t kWindowReserveBytes = 2048;

// False when the heap has no room left; the list keeps what it had.
bool AddEntry(EntryList& list, std::string_view full_name, std::string_view base, std::string_view extension) {
  const std::string key = platform::Utf8ToCp437(base);
  if (key.size() > UINT16_MAX || full_name.size() > UINT16_MAX) return true;
  const auto size = static_cast<uint32_t>(sizeof(ChooserEntry) + key.size() + full_name.size());
  if (platform::LargestFreeBlock() < size + kWindowReserveBytes) {
    screen::HandleAllocationFailure();
    return false;
  }
  const FarPtr p = platform::Allocate(size);
  if (p.IsNull()) return false;
  const std::string shown = ShownHostName(base);
  ChooserEntry entry{};
  entry.name_length = static_cast<uint8_t>(std::min(shown.size(), kShownNameLength));
  std::copy_n(shown.begin(), entry.name_length, entry.name.begin());
  entry.extension_length = static_cast<uint8_t>(std::min<size_t>(extension.size(), entry.extension.size()));
  std::copy_n(extension.begin(), entry.extension_length, entry.extension.begin());
  entry.key_length = static_cast<uint16_t>(key.size());
  entry.full_length = static_cast<uint16_t>(full_name.size());
  platform::Store(p, entry);
  platform::WriteBlock(platform::AddOffset(p, sizeof(ChooserEntry)), key.data(), entry.key_length);
  platform::WriteBlock(platform::AddOffset(p, sizeof(ChooserEntry) + key.size()), full_name.data(), entry.full_length);
  InsertSorted(list, p, key);
  return true;
}

// The list a file's extension puts it in, matched without regard to case.
bool FileList(std::string_view extension, ListKind& kind) {
  std::string upper(extension);
  for (char& c : upper) c = static_cast<char>(screen::UpCase(static_cast<KeyCode>(c)));
  for (size_t i = 0; i < kFileExtensions.size(); ++i) {
    if (upper == kFileExtensions[i]) {
      kind = static_cast<ListKind>(i);
      return true;
    }
  }
  return false;
}

EntryList& ListOf(Lists& lists, ListKind kind) { return lists[static_cast<size_t>(kind)]; }

// Directories (".." included, "." left out), the files of the six types, and
// the drives other than the current one. Stops adding when the heap is full.
void ScanDirectory(Lists& lists) {
  platform::DosSearchRec search;
  bool room = true;
  for (platform::DosError status = platform::DosFindFirst("*.*", platform::kDosAttributeAny, search);
       room && status == platform::DosError::kNone; status = platform::DosFindNext(search)) {
    const std::string& name = search.name;
    if (search.attribute == platform::kDosAttributeDirectory) {
      // A directory is never offered as a file, whatever its name.
      if (name != ".") room = AddEntry(ListOf(lists, ListKind::Directories), name, name, {});
      continue;
    }
    const size_t point = name.rfind('.');
    if (point == std::string::npos) continue;
    const std::string_view extension = std::string_view(name).substr(point + 1);
    ListKind kind;
    if (!FileList(extension, kind)) continue;
    room = AddEntry(ListOf(lists, kind), name, std::string_view(name).substr(0, point), extension);
  }
  const uint8_t current = platform::DosCurrentDrive();
  const uint8_t drive_count = std::min(config::DriveCount, config::kMaxDriveCount);
  for (uint8_t drive = 0; room && drive < drive_count; ++drive) {
    if (drive == current) continue;
    const std::string letter = std::string(1, static_cast<char>('A' + drive)) + ":";
    room = AddEntry(ListOf(lists, ListKind::Drives), letter, letter, {});
  }
}

// Columns and lines: five entries a line, twelve columns apart.
void NumberEntries(EntryList& list, uint8_t first_column) {
  int index = 0;
  for (FarPtr p = list.first; !p.IsNull(); ++index) {
    ChooserEntry entry = LoadEntry(p);
    entry.column = static_cast<uint8_t>(first_column + kEntryStep * (index % kEntriesPerLine));
    entry.line = static_cast<uint16_t>(index / kEntriesPerLine);
    platform::Store(p, entry);
    p = entry.next;
  }
}

uint8_t FirstColumn(ListKind kind) {
  return kind == ListKind::Directories || kind == ListKind::Drives ? kDirectoryColumn : kFileColumn;
}

// --- Drawing -------------------------------------------------------------------

void PutRow(uint8_t row, uint8_t left, uint8_t middle, uint8_t right) {
  screen::PutCell(1, row, left);
  for (uint8_t column = 2; column < 80; ++column) screen::PutCell(column, row, middle);
  screen::PutCell(80, row, right);
}

void DrawChooserFrame(const KindLayout& layout) {
  const uint8_t top = layout.top_row;
  screen::ClearRect(1, top, 80, screen::kScreenRows);
  PutRow(top, kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight);
  const std::string title = " " + std::string(layout.title) + " ";
  screen::WriteCentred(title, top);
  for (uint8_t row = static_cast<uint8_t>(top + 1); row < screen::kScreenRows; ++row) {
    screen::PutCell(1, row, kDoubleVertical);
    screen::PutCell(80, row, kDoubleVertical);
  }
  PutRow(screen::kScreenRows, kDoubleBottomLeft, kDoubleHorizontal, kDoubleBottomRight);
  PutRow(static_cast<uint8_t>(top + 2), kDoubleVerticalSingleRight, kSingleHorizontal, kDoubleVerticalSingleLeft);
  if (layout.data_files) PutRow(11, kDoubleVerticalSingleRight, kSingleHorizontal, kDoubleVerticalSingleLeft);
  for (const uint8_t row : {16, 21, 23})
    PutRow(row, kDoubleVerticalSingleRight, kSingleHorizontal, kDoubleVerticalSingleLeft);
  screen::WriteCentred(kHelpLine, 24);
}

std::string NumberText(uint64_t value, size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// "Verzeichnis" and the directory, and the drive's free space. A long host
// path is shortened at its start so that the line keeps inside the frame.
void DrawDirectoryLine(uint8_t row) {
  screen::ClearRect(2, row, kLastInnerColumn, row);
  std::string free_text;
  platform::DosDiskSpace space;
  if (platform::DosDiskFree(platform::DosCurrentDrive(), space) == platform::DosError::kNone) {
    const uint64_t kilobytes =
        uint64_t{space.sectors_per_cluster} * space.free_clusters * space.bytes_per_sector / 1024;
    free_text = "(" + NumberText(kilobytes, 3) + " kbytes frei)";
  }
  const size_t free_column = std::min<size_t>(61, kLastInnerColumn + 1 - free_text.size());
  const std::string_view label = "Verzeichnis ";
  const size_t room = free_column - 1 - 3 - label.size();
  std::string directory = ShownHostName(platform::DosCurrentDirectory());
  if (directory.size() > room) directory = ".." + directory.substr(directory.size() - (room - 2));
  screen::PushAttribute(screen::Colour(TextRole::HintColour3));
  screen::WriteAt(3, row, std::string(label) + directory);
  if (!free_text.empty()) screen::WriteAt(static_cast<uint8_t>(free_column), row, free_text);
  screen::PopColour();
}

uint8_t HighlightColour() {
  return screen::Colour(screen::IsMonochrome ? TextRole::StandardColour : TextRole::EditColour);
}

void DrawEntry(const Group& group, FarPtr p, uint8_t attribute) {
  const ChooserEntry entry = LoadEntry(p);
  const auto row = static_cast<uint8_t>(group.header_row + (entry.line + 1) - group.first_visible);
  screen::PushAttribute(attribute);
  screen::WriteAt(entry.column, row, std::string(kEntryCells, ' '));
  screen::WriteAt(static_cast<uint8_t>(entry.column + 1), row, ShownName(entry));
  screen::PopColour();
}

// The entries of line l (from 1) of the group.
void DrawLine(const Group& group, const EntryList& list, int l) {
  for (FarPtr p = list.first; !p.IsNull();) {
    const ChooserEntry entry = LoadEntry(p);
    if (entry.line + 1 > l) break;
    if (entry.line + 1 == l) DrawEntry(group, p, screen::Colour(TextRole::FileNameColour));
    p = entry.next;
  }
}

// Clears the group's rows and shows its title and first lines, with its
// first entry as the cursor.
void DrawGroup(Group& group, const EntryList& list) {
  screen::ClearRect(2, group.header_row, kLastInnerColumn, group.last_row);
  screen::PushAttribute(screen::Colour(TextRole::HintColour3));
  screen::WriteAt(3, group.header_row, std::string(group.title) + ":");
  screen::PopColour();
  group.cursor = list.first;
  group.line = 1;
  group.first_visible = 1;
  group.last_visible = group.last_row - group.header_row + 1;
  if (list.count == 0) {
    screen::PushAttribute(screen::Colour(TextRole::FileNameColour));
    screen::WriteText(" keine");
    screen::PopColour();
    return;
  }
  for (int l = group.first_visible; l <= group.last_visible; ++l) DrawLine(group, list, l);
}

// Moves the group's entry area by one line and shows the line that comes into view.
void Scroll(Group& group, const EntryList& list, bool up) {
  const auto top = static_cast<uint8_t>(group.header_row - 1);
  const auto bottom = static_cast<uint8_t>(group.last_row - 1);
  const auto left = static_cast<uint8_t>(FirstColumn(group.list) - 1);
  const auto right = static_cast<uint8_t>(kLastInnerColumn - 1);
  if (up) {
    platform::BiosScrollUp(1, screen::CurrentAttribute, top, left, bottom, right);
    ++group.first_visible;
    ++group.last_visible;
    DrawLine(group, list, group.last_visible);
  } else {
    platform::BiosScrollDown(1, screen::CurrentAttribute, top, left, bottom, right);
    --group.first_visible;
    --group.last_visible;
    DrawLine(group, list, group.first_visible);
  }
}

// --- Moving the cursor -----------------------------------------------------------

void FollowLine(Group& group, const EntryList& list, uint16_t old_line, uint16_t new_line) {
  if (new_line > old_line) ++group.line;
  if (new_line < old_line) --group.line;
  if (group.line > group.last_visible) Scroll(group, list, true);
  if (group.line < group.first_visible) Scroll(group, list, false);
}

bool StepTo(Group& group, const EntryList& list, FarPtr target) {
  if (target.IsNull()) return false;
  const uint16_t old_line = LoadEntry(group.cursor).line;
  group.cursor = target;
  FollowLine(group, list, old_line, LoadEntry(target).line);
  return true;
}

bool StepForward(Group& group, const EntryList& list) { return StepTo(group, list, LoadEntry(group.cursor).next); }

bool StepBack(Group& group, const EntryList& list) { return StepTo(group, list, LoadEntry(group.cursor).previous); }

// Five entries on or back: the entry directly below or above, if it exists.
void StepLine(Group& group, const EntryList& list, bool forward) {
  FarPtr p = group.cursor;
  for (int i = 0; i < kEntriesPerLine && !p.IsNull(); ++i) {
    const ChooserEntry entry = LoadEntry(p);
    p = forward ? entry.next : entry.previous;
  }
  StepTo(group, list, p);
}

char FirstCharacter(FarPtr p) {
  const ChooserEntry entry = LoadEntry(p);
  return entry.name_length == 0 ? '\0' : static_cast<char>(screen::UpCase(static_cast<KeyCode>(entry.name[0])));
}

// To the next entry after the cursor, going round to the group's first,
// whose name begins with the letter; the cursor walks there entry by entry.
void JumpToLetter(Group& group, const EntryList& list, KeyCode letter) {
  bool wrapped = false;
  FarPtr p = LoadEntry(group.cursor).next;
  for (;;) {
    if (p.IsNull()) {
      p = list.first;
      wrapped = true;
    }
    if (p == group.cursor) return;
    if (FirstCharacter(p) == static_cast<char>(letter)) break;
    p = LoadEntry(p).next;
  }
  while (group.cursor != p) {
    if (wrapped) {
      StepBack(group, list);
    } else {
      StepForward(group, list);
    }
  }
}

bool HasEntries(const Groups& groups, const Lists& lists, size_t g) {
  return groups[g].header_row != 0 && lists[static_cast<size_t>(groups[g].list)].count > 0;
}

// The next group further down (or up) that has entries, redrawn with its view at the top.
void ChangeGroup(Groups& groups, const Lists& lists, size_t& current, bool down) {
  for (size_t g = current;;) {
    if (down ? g + 1 >= kGroupCount : g == 0) return;
    g = down ? g + 1 : g - 1;
    if (!HasEntries(groups, lists, g)) continue;
    current = g;
    DrawGroup(groups[g], lists[static_cast<size_t>(groups[g].list)]);
    return;
  }
}

// --- Choosing ------------------------------------------------------------------

enum class Outcome : uint8_t { Cancelled, Chosen, NewScan, SameLists };

void ShowDriveNotReady(const std::string& drive) {
  screen::PushAttribute(screen::Colour(TextRole::ErrorColour));
  screen::OpenWindow(18, 20, 62, 22);
  screen::WriteCentred("In Laufwerk " + drive + " ist keine Diskette eingelegt", 1);
  screen::DrawSeparator(2);
  screen::WriteCentred("Taste drücken"_cp437, 3);
  screen::GetKey(false);
  screen::CloseWindow();
  screen::PopColour();
}

// A drive is tried by opening a file named after it; one without a disk
// keeps the chooser on the lists it has.
Outcome EnterDrive(const std::string& drive) {
  platform::DosHandle handle = 0;
  const platform::DosError status = platform::DosOpen(drive + " ", platform::DosOpenMode::kRead, handle);
  if (status == platform::DosError::kNone) platform::DosClose(handle);
  if (status == platform::DosError::kDriveNotReady) {
    ShowDriveNotReady(drive);
    return Outcome::SameLists;
  }
  // A drive that cannot be entered leaves the current directory as it was.
  platform::DosChangeDirectory(drive);
  return Outcome::NewScan;
}

Outcome Activate(const Group& group, std::string& name) {
  if (group.cursor.IsNull()) return Outcome::SameLists;
  const std::string full_name = EntryFullName(group.cursor);
  switch (group.list) {
    case ListKind::Directories: platform::DosChangeDirectory(full_name); return Outcome::NewScan;
    case ListKind::Drives: return EnterDrive(full_name);
    default: name = full_name; return Outcome::Chosen;
  }
}

void Move(Groups& groups, const Lists& lists, size_t& current, KeyCode key) {
  Group& group = groups[current];
  const EntryList& list = lists[static_cast<size_t>(group.list)];
  if (key == keys::PgDn || key == keys::PgUp) return ChangeGroup(groups, lists, current, key == keys::PgDn);
  if (group.cursor.IsNull()) return;
  switch (key) {
    case keys::Right: StepForward(group, list); break;
    case keys::Left: StepBack(group, list); break;
    case keys::Home:
      while (StepBack(group, list)) {
      }
      break;
    case keys::End:
      while (StepForward(group, list)) {
      }
      break;
    case keys::Down: StepLine(group, list, true); break;
    case keys::Up: StepLine(group, list, false); break;
    default:
      if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) JumpToLetter(group, list, key);
      break;
  }
}

// The key loop over the lists of one scan.
Outcome ChooseFromLists(Groups& groups, const Lists& lists, std::string& name) {
  size_t current = kDirectoryGroup;
  for (size_t g = 0; g < kGroupCount; ++g) {
    if (HasEntries(groups, lists, g)) {
      current = g;
      break;
    }
  }
  for (;;) {
    Group& group = groups[current];
    if (!group.cursor.IsNull()) DrawEntry(group, group.cursor, HighlightColour());
    const KeyCode key = screen::UpCase(screen::GetKey(false));
    if (!group.cursor.IsNull()) DrawEntry(group, group.cursor, screen::Colour(TextRole::FileNameColour));
    if (key == keys::Esc) return Outcome::Cancelled;
    if (key == keys::Enter) {
      const Outcome outcome = Activate(groups[current], name);
      if (outcome != Outcome::SameLists) return outcome;
      continue;
    }
    Move(groups, lists, current, key);
  }
}

// One scan of the current directory and the choice made on it.
Outcome ScanAndChoose(const KindLayout& layout, std::string& name) {
  const platform::HeapMark mark = platform::MarkHeap();
  DrawDirectoryLine(static_cast<uint8_t>(layout.top_row + 1));
  Lists lists{};
  ScanDirectory(lists);
  // What did not fit is left out; the user is told, and chooses from the rest.
  if (graphics::OutOfMemory) screen::ShowOutOfMemory();
  Groups groups = SetUpGroups(layout.data_files);
  for (Group& group : groups) {
    if (group.header_row == 0) continue;
    EntryList& list = ListOf(lists, group.list);
    NumberEntries(list, FirstColumn(group.list));
    DrawGroup(group, list);
  }
  const Outcome outcome = ChooseFromLists(groups, lists, name);
  platform::ReleaseHeap(mark);
  return outcome;
}

}  // namespace

std::string ShownHostName(std::string_view host_name) {
  std::string shown = platform::Utf8ToCp437(host_name);
  for (char& c : shown) {
    if (static_cast<uint8_t>(c) < ' ') c = '?';
  }
  return shown;
}

ChosenFile ChooseFile(ChooserKind kind) {
  ChosenFile chosen{{}, false};
  screen::SetCursorVisible(false);
  const KindLayout layout = Layout(kind);
  screen::PushAttribute(screen::Colour(TextRole::HelpWindowColour));
  const screen::TextWindow window = screen::CurrentTextWindow();
  const uint8_t column = screen::CursorColumn();
  const uint8_t row = screen::CursorRow();
  screen::SetTextWindow(1, 1, screen::kScreenColumns, screen::kScreenRows);
  const bool keep_screen = !screen::SavedTextScreen.IsNull();
  if (keep_screen) screen::SaveTextScreen();
  DrawChooserFrame(layout);
  Outcome outcome = Outcome::NewScan;
  while (outcome == Outcome::NewScan) outcome = ScanAndChoose(layout, chosen.name);
  if (outcome == Outcome::Cancelled) {
    chosen.name.clear();
    chosen.cancelled = true;
  }
  config::WorkingDirectory = platform::DosCurrentDirectory();
  if (keep_screen) screen::RestoreTextScreen();
  screen::SetTextWindow(window.left, window.top, window.right, window.bottom);
  screen::MoveCursor(column, row);
  screen::PopColour();
  return chosen;
}

}  // namespace files
