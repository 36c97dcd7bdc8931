// Database records as the bytes the file holds, for the whole-file passes:
// they read and write blocks of records instead of one record per call. Every
// record still goes through the database's one decode and one encode, into a
// record object kept between calls.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "database/tagline_record.h"
#include "maintenance/checkpoint.h"
#include "platform/io_result.h"
#include "platform/record_file.h"

namespace maintenance {

inline constexpr int kBlockRecords = 4096;

// The text as a reader of the record sees it: the first min(length, 72)
// characters of the field.
std::string_view StoredText(const uint8_t* record);
bool StoredDeleted(const uint8_t* record);
// Live, and the checksum over the length byte and the characters matches
// (a length above 72 never matches): the Valid state of a decoded record.
bool StoredUsable(const uint8_t* record);
// A new live record of the current format holding text (at most 72
// characters), as EncodeRecord writes it.
void StoreNewRecord(std::string_view text, uint8_t* record);

// Calls visit(record, index) for the next count records of file, read a
// block at a time from its current position. The walk stops early when a
// read fails (it returns true then, the code left pending for the caller to
// report) or when an earlier write failure is pending.
template <typename Visit>
bool ForEachStoredRecord(platform::RecordFile& file, int64_t count, Visit visit) {
  std::vector<uint8_t> block(static_cast<size_t>(kBlockRecords) * database::kRecordSize);
  for (int64_t index = 0; index < count;) {
    if (platform::PendingIOResult() != 0) return false;
    int want = static_cast<int>(std::min<int64_t>(kBlockRecords, count - index));
    int got = 0;
    file.BlockRead(block.data(), want, &got);
    if (platform::PendingIOResult() != 0) return true;
    if (got == 0) return false;
    for (int i = 0; i < got; ++i, ++index) {
      visit(&block[static_cast<size_t>(i) * database::kRecordSize], index);
    }
  }
  return false;
}

// Gathers records and writes them to file a block at a time. Writes are
// untested: a failure stays pending for the caller's next tested operation.
class RecordBlockWriter {
 public:
  RecordBlockWriter(platform::RecordFile& file, Checkpoint afterBlock);
  RecordBlockWriter(const RecordBlockWriter&) = delete;
  RecordBlockWriter& operator=(const RecordBlockWriter&) = delete;

  void Add(const uint8_t* record);
  // A slot for the next record, to be filled by the caller.
  uint8_t* Next();
  void Flush();

 private:
  platform::RecordFile& file_;
  Checkpoint afterBlock_;
  std::vector<uint8_t> block_;
  int count_ = 0;
};

}  // namespace maintenance
