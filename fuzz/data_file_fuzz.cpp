// libFuzzer target: any byte string as a data file, loaded as an input file
// or a result file through the chooser, its vectors' numbers turned into
// number texts as fractions and as decimals, and each record stored again.
// Besides the sanitizers it checks that the texts stay short, that a record's
// fraction is stored as it was read, that a file with more records than a task
// holds is refused and that the heap is given back.
#include <cstddef>
#include <cstdint>
#include <span>

#include "exact/exact_number.h"
#include "exact/number_text.h"
#include "exact/vector.h"
#include "files/data_files.h"
#include "fuzz_machine.h"
#include "platform/machine/heap.h"
#include "tasks/task_state.h"

namespace {

using fuzz_machine::Check;

void CheckNumber(exact::ExactNumber number) {
  for (const bool decimals : {false, true}) {
    exact::SetDecimalDisplay(decimals);
    exact::ExactNumber shown = number;
    Check(exact::FormatNumber(shown).size() <= exact::kMaxNumberTextLength);
  }
}

void CheckRecord(std::span<const uint8_t, files::kVectorRecordBytes> record) {
  const tasks::Vector vector = files::VectorFromRecord(record);
  for (const exact::ExactNumber& number : vector) CheckNumber(number);
  const files::VectorRecord again = files::VectorToRecord(vector);
  const tasks::Vector reread = files::VectorFromRecord(again);
  for (size_t k = 0; k < vector.size(); ++k) {
    if (exact::HasFraction(vector[k])) {
      Check(reread[k].numerator == vector[k].numerator && reread[k].denominator == vector[k].denominator);
    }
  }
}

// The records a task holds: three of the first object and a block of the
// second in an input file, one block in a result file. A file with more
// whole records is no data file of the program and is refused.
constexpr size_t kInputFileRecords = 3 + exact::kBlockSize;
constexpr size_t kResultFileRecords = exact::kBlockSize;

// The file of `size` bytes chosen from the input list (Enter) or the result
// list (PgDn, Enter).
void Load(bool result_file, size_t size) {
  fuzz_machine::Start(fuzz_machine::kAdapters[3], platform::kDefaultHeapBytes,
                      // Esc closes the read error of a refused file.
                      result_file ? "{PgDn}{Enter}{Esc}" : "{Enter}{Esc}");
  const uint32_t free_bytes = platform::LargestFreeBlock();
  tasks::VectorBlock first{};
  tasks::VectorBlock second{};
  uint8_t status = files::kLoadCancelled;
  fuzz_machine::Run([&] { status = files::LoadTaskData(first, second); });
  const size_t room = result_file ? kResultFileRecords : kInputFileRecords;
  Check(status == (size / files::kVectorRecordBytes <= room ? 0 : files::kLoadCancelled));
  Check(platform::LargestFreeBlock() == free_bytes);
  for (const tasks::VectorBlock* block : {&first, &second}) {
    for (const tasks::Vector& vector : *block) {
      for (const exact::ExactNumber& number : vector) CheckNumber(number);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_machine::ClearDirectory();
  fuzz_machine::WriteFile("D.VEK", data, size);
  fuzz_machine::WriteFile("D.ERG", data, size);
  Load(false, size);
  Load(true, size);
  const std::span<const uint8_t> bytes(data, size);
  for (size_t at = 0; at + files::kVectorRecordBytes <= size; at += files::kVectorRecordBytes) {
    CheckRecord(bytes.subspan(at).first<files::kVectorRecordBytes>());
  }
  return 0;
}
