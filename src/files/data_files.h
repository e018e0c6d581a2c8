// Data files of the tasks' vectors: name + ".VEK" holds the input vectors of
// both objects, name + ".ERG" the result vectors that are not zero. Both are
// plain sequences of 70-byte records, one vector each. The file-name prompt
// and the overwrite question serve the picture files too.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "exact/vector.h"
#include "files/file_chooser.h"
#include "screen/keyboard.h"

namespace files {

// The name last typed at the file-name prompt, proposed again at the next save.
extern std::string CurrentFileName;

constexpr size_t kMaxFileNameLength = 25;
constexpr size_t kVectorRecordBytes = 70;
constexpr uint8_t kLoadCancelled = 27;

using VectorRecord = std::array<uint8_t, kVectorRecordBytes>;

// The stored form of a vector: its five components of 14 bytes each, as they stand.
VectorRecord VectorToRecord(const exact::Vector& vector);
exact::Vector VectorFromRecord(std::span<const uint8_t, kVectorRecordBytes> record);

// The file-name prompt: Enter with a usable name (an existing file only after
// "J" to the overwrite question) or Esc. The name is edited in place.
screen::KeyCode AskFileName(std::string& name, std::string_view extension, std::string_view title);
// True when name + extension opens for reading.
bool FileExists(std::string_view name, std::string_view extension);
// "Datei schon vorhanden !": 'J', 'N' or Esc.
screen::KeyCode AskOverwrite();
// Why the last save failed, in the user's words: "schreibgeschützt",
// "Zugriff verweigert", "Datenträger voll"; empty when the host did not say.
std::string FailureCauseText();
// No file name offered yet.
void ResetDataFiles();

// Asks for a name and writes the input file and, when a result is not zero,
// the result file; a failed write asks for the name again.
void SaveTaskData(const exact::VectorBlock& first, const exact::VectorBlock& second, const exact::Vector& result_a,
                  const exact::Vector& result_b);
// Writes the vectors as records; an old file of that name is replaced only
// when every record was written. False (after message 21) on any failure.
bool WriteVectorFile(std::string_view file_name, std::span<const exact::Vector> vectors);
// Lets the user choose a data file and copies its vectors into the objects:
// 0 when a file was read, kLoadCancelled when none was chosen, it did not open
// or it has more records than a task holds (refused as a read error).
uint8_t LoadTaskData(exact::VectorBlock& first, exact::VectorBlock& second);
// The chooser (picture or data files under a deletion title), then the
// question; only "J" erases the chosen file.
void DeleteChosenFile(ChooserKind kind);

}  // namespace files
