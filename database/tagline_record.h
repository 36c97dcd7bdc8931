// The 77-byte record of a tagline database, its checksum and its states.
//
// Layout, least-significant byte first:
//   0      Version     2 = current format, 1 = old scrambled format
//   1      length      0..72
//   2..73  text        code page 437, only the first `length` bytes count
//   74..75 Checksum    TaglineChecksum of the length byte and the text, seed 0
//   76     Deleted     0 = live, anything else = deleted
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace database {

inline constexpr int kRecordSize = 77;
inline constexpr int kVersionOffset = 0;
inline constexpr int kLengthOffset = 1;
inline constexpr int kTextOffset = 2;
inline constexpr int kMaxTextLength = 72;
inline constexpr int kChecksumOffset = 74;
inline constexpr int kDeletedOffset = 76;

inline constexpr uint8_t kCurrentVersion = 2;
inline constexpr uint8_t kOldVersion = 1;
inline constexpr uint16_t kChecksumXor = 0xABCD;

using RecordBytes = std::array<uint8_t, kRecordSize>;

struct TaglineRecord {
  uint8_t Version = kCurrentVersion;
  // The length byte as stored; above 72 only in damaged files, and such a
  // record is Corrupted. Whoever changes Text sets Length with it
  // (SetRecordText, NewRecord); the encode takes the length from Text.
  uint8_t Length = 0;
  std::string Text;  // at most 72 characters
  uint16_t Checksum = 0;
  uint8_t Deleted = 0;
};

enum class RecordState { Valid, Deleted, Corrupted, CorruptedAndDeleted };

// Rotate left by one, XOR 0xABCD, XOR the byte, for every byte of the run.
uint16_t TaglineChecksum(const uint8_t* bytes, size_t count, uint16_t seed);
// The checksum of a text as the database stores it: over its length byte and
// its characters, seed 0.
uint16_t TaglineChecksum(std::string_view text);

// The one encode and the one decode of the record. Encode cuts the text to
// 72 characters, sets the length byte from it and zeroes the unused bytes.
// Decode keeps the raw length byte in Length and the first min(length, 72)
// characters in Text.
// The *Into forms write into and read from the caller's 77 bytes and record,
// so the whole-file passes over a million records allocate nothing.
void EncodeRecordInto(const TaglineRecord& record, uint8_t* bytes);
void DecodeRecordInto(const uint8_t* bytes, TaglineRecord& record);
RecordBytes EncodeRecord(const TaglineRecord& record);
TaglineRecord DecodeRecord(const RecordBytes& bytes);

// A live record of the current format holding text, with its checksum.
TaglineRecord NewRecord(std::string_view text);
// Text (cut to 72 characters), Length and Checksum of record; Version and
// Deleted stay as they are.
void SetRecordText(TaglineRecord& record, std::string_view text);

// Valid / Deleted / Corrupted / CorruptedAndDeleted: the checksum over the
// text (and a length byte of at most 72) against Checksum, and Deleted.
RecordState StateOf(const TaglineRecord& record);
bool IsUsable(const TaglineRecord& record);
// The text shown for a record: the text itself when Valid, else the marker.
std::string ShownText(const TaglineRecord& record);
const char* StateMarker(RecordState state);

}  // namespace database
