#include "maintenance/stored_records.h"

#include <algorithm>
#include <cstring>

namespace maintenance {

namespace {

// The record most recently decoded; the walks look at one record at a time,
// so one record object serves them all without an allocation per record.
database::TaglineRecord& Decoded(const uint8_t* record) {
  static database::TaglineRecord decoded;
  database::DecodeRecordInto(record, decoded);
  return decoded;
}

}  // namespace

std::string_view StoredText(const uint8_t* record) {
  // The text of a record stands in its field as the decoder takes it.
  const database::TaglineRecord& decoded = Decoded(record);
  return {reinterpret_cast<const char*>(record + database::kTextOffset), decoded.Text.size()};
}

bool StoredDeleted(const uint8_t* record) { return Decoded(record).Deleted != 0; }

bool StoredUsable(const uint8_t* record) { return database::IsUsable(Decoded(record)); }

void StoreNewRecord(std::string_view text, uint8_t* record) {
  static database::TaglineRecord fresh;
  database::SetRecordText(fresh, text);
  database::EncodeRecordInto(fresh, record);
}

RecordBlockWriter::RecordBlockWriter(platform::RecordFile& file, Checkpoint afterBlock)
    : file_(file),
      afterBlock_(afterBlock),
      block_(static_cast<size_t>(kBlockRecords) * database::kRecordSize) {}

uint8_t* RecordBlockWriter::Next() {
  if (count_ == kBlockRecords) Flush();
  return &block_[static_cast<size_t>(count_++) * database::kRecordSize];
}

void RecordBlockWriter::Add(const uint8_t* record) {
  std::memcpy(Next(), record, database::kRecordSize);
}

void RecordBlockWriter::Flush() {
  if (count_ == 0) return;
  file_.BlockWrite(block_.data(), count_);
  count_ = 0;
  ReachCheckpoint(afterBlock_);
}

}  // namespace maintenance
