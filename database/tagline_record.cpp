#include "database/tagline_record.h"

#include <algorithm>
#include <string_view>

namespace database {

namespace {

uint16_t RotateLeft(uint16_t x, int k) {
  return static_cast<uint16_t>((x << k) | (x >> ((16 - k) & 15)));
}

constexpr const char* kDeletedMarker = "------> TAGLINE DELETED <------";
constexpr const char* kCorruptedMarker = "------> TAGLINE CORRUPTED <------";
constexpr const char* kCorruptedAndDeletedMarker =
    "------> TAGLINE CORRUPTED AND DELETED <------";

std::string_view CutToField(std::string_view text) {
  return text.substr(0, std::min<size_t>(text.size(), kMaxTextLength));
}

// The stored form of a text: its length byte followed by its characters.
uint16_t ChecksumOfField(std::string_view text) {
  uint8_t length = static_cast<uint8_t>(text.size());
  uint16_t sum = TaglineChecksum(&length, 1, 0);
  return TaglineChecksum(reinterpret_cast<const uint8_t*>(text.data()), text.size(), sum);
}

}  // namespace

// Step by step the checksum is x := rotl(x, 1) ^ 0xABCD ^ byte. Four steps
// at once are x := rotl(x, 4) ^ (the four terms rotated by 3, 2, 1 and 0),
// which shortens the chain from one byte to the next; a sort or a purge
// checks a million records.
uint16_t TaglineChecksum(const uint8_t* bytes, size_t count, uint16_t seed) {
  auto term = [bytes](size_t i, int rotation) {
    return RotateLeft(static_cast<uint16_t>(kChecksumXor ^ bytes[i]), rotation);
  };
  uint16_t x = seed;
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    uint16_t four = static_cast<uint16_t>(term(i, 3) ^ term(i + 1, 2) ^ term(i + 2, 1) ^ term(i + 3, 0));
    x = static_cast<uint16_t>(RotateLeft(x, 4) ^ four);
  }
  for (; i < count; ++i) x = static_cast<uint16_t>(RotateLeft(x, 1) ^ kChecksumXor ^ bytes[i]);
  return x;
}

uint16_t TaglineChecksum(std::string_view text) { return ChecksumOfField(CutToField(text)); }

// The bytes of the text field beyond the length are written as zeroes, so a
// record never carries leftovers of another tagline. The length byte is taken
// from the text, so a text the program stores never gets one above 72.
void EncodeRecordInto(const TaglineRecord& record, uint8_t* bytes) {
  std::string_view text = CutToField(record.Text);
  std::fill_n(bytes, kRecordSize, uint8_t{0});
  bytes[kVersionOffset] = record.Version;
  // A damaged length byte read from the file (above 72) is written back as
  // it was, so deleting or undeleting such a record leaves it damaged.
  bool keepDamagedLength = record.Length > kMaxTextLength && text.size() == kMaxTextLength;
  bytes[kLengthOffset] = keepDamagedLength ? record.Length : static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), bytes + kTextOffset);
  bytes[kChecksumOffset] = static_cast<uint8_t>(record.Checksum & 0xFF);
  bytes[kChecksumOffset + 1] = static_cast<uint8_t>(record.Checksum >> 8);
  bytes[kDeletedOffset] = record.Deleted;
}

void DecodeRecordInto(const uint8_t* bytes, TaglineRecord& record) {
  record.Version = bytes[kVersionOffset];
  record.Length = bytes[kLengthOffset];
  int textLength = std::min<int>(record.Length, kMaxTextLength);
  record.Text.assign(reinterpret_cast<const char*>(bytes + kTextOffset), textLength);
  record.Checksum = static_cast<uint16_t>(bytes[kChecksumOffset] | (bytes[kChecksumOffset + 1] << 8));
  record.Deleted = bytes[kDeletedOffset];
}

RecordBytes EncodeRecord(const TaglineRecord& record) {
  RecordBytes bytes;
  EncodeRecordInto(record, bytes.data());
  return bytes;
}

TaglineRecord DecodeRecord(const RecordBytes& bytes) {
  TaglineRecord record;
  DecodeRecordInto(bytes.data(), record);
  return record;
}

TaglineRecord NewRecord(std::string_view text) {
  TaglineRecord record;
  SetRecordText(record, text);
  return record;
}

void SetRecordText(TaglineRecord& record, std::string_view text) {
  record.Text.assign(CutToField(text));
  record.Length = static_cast<uint8_t>(record.Text.size());
  record.Checksum = TaglineChecksum(record.Text);
}

// A length byte above 72 cannot come from this program, and the characters
// it claims do not fit the field: such a record is damaged whatever its
// checksum says.
bool ChecksumMatches(const TaglineRecord& record) {
  if (record.Length > kMaxTextLength) return false;
  return TaglineChecksum(record.Text) == record.Checksum;
}

RecordState StateOf(const TaglineRecord& record) {
  bool matches = ChecksumMatches(record);
  bool deleted = record.Deleted != 0;
  if (matches) return deleted ? RecordState::Deleted : RecordState::Valid;
  return deleted ? RecordState::CorruptedAndDeleted : RecordState::Corrupted;
}

bool IsUsable(const TaglineRecord& record) { return StateOf(record) == RecordState::Valid; }

const char* StateMarker(RecordState state) {
  switch (state) {
    case RecordState::Deleted:
      return kDeletedMarker;
    case RecordState::Corrupted:
      return kCorruptedMarker;
    case RecordState::CorruptedAndDeleted:
      return kCorruptedAndDeletedMarker;
    case RecordState::Valid:
      break;
  }
  return "";
}

std::string ShownText(const TaglineRecord& record) {
  RecordState state = StateOf(record);
  if (state == RecordState::Valid) return record.Text;
  return StateMarker(state);
}

}  // namespace database
