#include "maintenance/stored_records.h"

#include <algorithm>
#include <cstring>

namespace maintenance {

using database::kChecksumOffset;
using database::kDeletedOffset;
using database::kLengthOffset;
using database::kMaxTextLength;
using database::kRecordSize;
using database::kTextOffset;

std::string_view StoredText(const uint8_t* record) {
  size_t length = std::min<size_t>(record[kLengthOffset], kMaxTextLength);
  return {reinterpret_cast<const char*>(record + kTextOffset), length};
}

bool StoredDeleted(const uint8_t* record) { return record[kDeletedOffset] != 0; }

bool StoredUsable(const uint8_t* record) {
  if (StoredDeleted(record) || record[kLengthOffset] > kMaxTextLength) return false;
  uint16_t stored = static_cast<uint16_t>(record[kChecksumOffset] | (record[kChecksumOffset + 1] << 8));
  return database::TaglineChecksum(record + kLengthOffset, record[kLengthOffset] + 1u, 0) == stored;
}

void StoreNewRecord(std::string_view text, uint8_t* record) {
  size_t length = std::min<size_t>(text.size(), kMaxTextLength);
  std::memset(record, 0, kRecordSize);
  record[database::kVersionOffset] = database::kCurrentVersion;
  record[kLengthOffset] = static_cast<uint8_t>(length);
  std::memcpy(record + kTextOffset, text.data(), length);
  uint16_t checksum = database::TaglineChecksum(record + kLengthOffset, length + 1, 0);
  record[kChecksumOffset] = static_cast<uint8_t>(checksum & 0xFF);
  record[kChecksumOffset + 1] = static_cast<uint8_t>(checksum >> 8);
}

RecordBlockWriter::RecordBlockWriter(platform::RecordFile& file, Checkpoint afterBlock)
    : file_(file), afterBlock_(afterBlock), block_(static_cast<size_t>(kBlockRecords) * kRecordSize) {}

uint8_t* RecordBlockWriter::Next() {
  if (count_ == kBlockRecords) Flush();
  return &block_[static_cast<size_t>(count_++) * kRecordSize];
}

void RecordBlockWriter::Add(const uint8_t* record) { std::memcpy(Next(), record, kRecordSize); }

void RecordBlockWriter::Flush() {
  if (count_ == 0) return;
  file_.BlockWrite(block_.data(), count_);
  count_ = 0;
  ReachCheckpoint(afterBlock_);
}

}  // namespace maintenance
