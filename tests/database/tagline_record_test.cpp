/*
 * These tests check the 77-byte record format purely in memory, without a file or a console.
 * NewRecord builds a record from text, EncodeRecord lays it out as bytes, DecodeRecord reads the
 * bytes back, and StateOf judges the result by its length, checksum and deleted byte. Damage is
 * mostly done to the encoded bytes, because decoding keeps the raw length and the stored checksum
 * that the verdict depends on. The checksum runs over the length byte and the text, starting from
 * 0.
 */
#include "database/tagline_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace database {
namespace {

TEST(TaglineChecksumTest, KnownValues) {
  EXPECT_EQ(TaglineChecksum(""), 0xABCD);
  // Each step rotates the sum left by one bit, then XORs it with 0xABCD and the next byte. For the
  // bytes 3, 'a', 'b', 'c' the sum goes from 0 to 0xABCE, 0xFC31, 0x53CC and 0x0C36. An empty text
  // still contributes its length byte 0, which gives 0xABCD.
  EXPECT_EQ(TaglineChecksum("abc"), 0x0C36);
  const uint8_t abc[] = {3, 'a', 'b', 'c'};
  EXPECT_EQ(TaglineChecksum(abc, 4, 0), 0x0C36);
  // The rotation carries bit 15 into bit 0.
  const uint8_t zero = 0;
  // Rotating 0x8000 gives 0x0001, so the result is 0xABCC. A plain shift would lose the bit and
  // give 0xABCD.
  EXPECT_EQ(TaglineChecksum(&zero, 1, 0x8000), (0x0001 ^ 0xABCD));
}

// The checksum is computed in a reordered form; it must agree with the plain
// step-by-step definition for every length, seed and content.
TEST(TaglineChecksumTest, AgreesWithTheStepByStepDefinition) {
  // The fixed start value produces the same bytes in every run, so a failure can be repeated.
  uint32_t state = 12345;
  auto next = [&state] { return state = state * 1103515245u + 12345u; };
  // Counts up to 300 go well past the 73 bytes of a full record's run and cover many complete
  // turns of the 16-bit rotation.
  for (size_t count = 0; count <= 300; ++count) {
    std::vector<uint8_t> bytes(count);
    // The higher bits are used because the low bits of such a generator repeat after very few
    // steps.
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(next() >> 16);
    uint16_t seed = static_cast<uint16_t>(next() >> 8);
    uint16_t x = seed;
    for (uint8_t b : bytes) x = static_cast<uint16_t>(((x << 1) | (x >> 15)) ^ 0xABCD ^ b);
    EXPECT_EQ(TaglineChecksum(bytes.data(), count, seed), x) << count;
  }
}

TEST(TaglineChecksumTest, CoversTheStoredTextOnly) {
  std::string longText(80, 'x');
  // Both the text and the length byte in front of it are cut to 72. If the length went in as 80,
  // the sums would differ.
  EXPECT_EQ(TaglineChecksum(longText), TaglineChecksum(longText.substr(0, 72)));
}

TEST(EncodeRecordTest, LaysOutEveryByte) {
  TaglineRecord record = NewRecord("abc");
  record.Deleted = 1;
  RecordBytes bytes = EncodeRecord(record);
  // The zero fill makes the comparison cover the unused bytes 5 to 73 as well.
  RecordBytes expected{};
  expected[0] = 2;
  expected[1] = 3;
  expected[2] = 'a';
  expected[3] = 'b';
  expected[4] = 'c';
  expected[74] = 0x36;
  expected[75] = 0x0C;
  expected[76] = 1;
  EXPECT_EQ(bytes, expected);
}

TEST(EncodeRecordTest, EmptyTextStoresABCD) {
  RecordBytes bytes = EncodeRecord(NewRecord(""));
  EXPECT_EQ(bytes[kLengthOffset], 0);
  EXPECT_EQ(bytes[74], 0xCD);
  EXPECT_EQ(bytes[75], 0xAB);
}

TEST(EncodeRecordTest, CutsTheTextAndClearsLeftovers) {
  TaglineRecord record = NewRecord("short");
  // The length byte follows the cut text, but the checksum is still the one NewRecord stored for
  // "short". EncodeRecord copies the checksum instead of computing it, which lets a corrupted
  // record stay corrupted when it is written back.
  record.Text = std::string(100, 'y');  // set without SetRecordText
  RecordBytes full = EncodeRecord(record);
  EXPECT_EQ(full[kLengthOffset], 72);
  EXPECT_EQ(full[kTextOffset + 71], 'y');
  EXPECT_EQ(full[kChecksumOffset], EncodeRecord(NewRecord("short"))[kChecksumOffset]);

  RecordBytes small = EncodeRecord(NewRecord("hi"));
  for (int i = kTextOffset + 2; i < kChecksumOffset; ++i) EXPECT_EQ(small[i], 0) << i;
}

TEST(DecodeRecordTest, RoundTripsAndKeepsRawLengthByte) {
  TaglineRecord record = NewRecord("Daddy, what does 'Formatting Drive C' mean?");
  // A value other than 1 shows that the deleted byte is kept as it is and not reduced to a flag.
  record.Deleted = 7;
  TaglineRecord back = DecodeRecord(EncodeRecord(record));
  EXPECT_EQ(back.Version, 2);
  EXPECT_EQ(back.Text, record.Text);
  EXPECT_EQ(back.Length, 43);
  EXPECT_EQ(back.Checksum, record.Checksum);
  EXPECT_EQ(back.Deleted, 7);

  RecordBytes bytes = EncodeRecord(record);
  bytes[kLengthOffset] = 200;
  TaglineRecord damaged = DecodeRecord(bytes);
  EXPECT_EQ(damaged.Length, 200);
  // The text stops at the 72 bytes the field holds, whatever the length byte claims. Here it is
  // the 43 characters followed by 29 zero bytes of padding.
  EXPECT_EQ(damaged.Text.size(), 72u);
}

RecordState StateOfBytes(const RecordBytes& bytes) { return StateOf(DecodeRecord(bytes)); }

TEST(RecordStateTest, ChangedBytesOfTheTextCorrupt) {
  const RecordBytes good = EncodeRecord(NewRecord("I multitask ... I read in the bathroom."));
  ASSERT_EQ(StateOfBytes(good), RecordState::Valid);
  struct Case {
    int offset;
    RecordState expected;
  } cases[] = {
      {kTextOffset, RecordState::Corrupted},           // first character
      {kTextOffset + 38, RecordState::Corrupted},      // last character
      {kLengthOffset, RecordState::Corrupted},         // the length byte
      {kChecksumOffset + 1, RecordState::Corrupted},   // the checksum itself
      {kTextOffset + 39, RecordState::Valid},          // first byte beyond the text
      {kTextOffset + 71, RecordState::Valid},          // last byte of the field
      {kVersionOffset, RecordState::Valid},            // the format byte is not covered
  };
  for (const Case& c : cases) {
    RecordBytes bytes = good;
    // One flipped bit is enough: the rotation moves it around but never drops it, so the computed
    // sum must differ.
    bytes[c.offset] ^= 0x01;
    EXPECT_EQ(StateOfBytes(bytes), c.expected) << "offset " << c.offset;
  }
}

TEST(RecordStateTest, DeletedByteAndChecksumGiveTheFourStates) {
  RecordBytes bytes = EncodeRecord(NewRecord("abc"));
  bytes[kDeletedOffset] = 0xFF;  // any nonzero value is deleted
  EXPECT_EQ(StateOfBytes(bytes), RecordState::Deleted);
  bytes[kTextOffset] = 'z';
  EXPECT_EQ(StateOfBytes(bytes), RecordState::CorruptedAndDeleted);
  bytes[kDeletedOffset] = 0;
  EXPECT_EQ(StateOfBytes(bytes), RecordState::Corrupted);
}

// A length byte above 72 claims characters that the field cannot hold; even a
// checksum that matches those claimed bytes does not make it valid.
TEST(RecordStateTest, LengthAboveFieldIsCorruptedWhateverTheChecksum) {
  RecordBytes bytes{};
  bytes[kVersionOffset] = 2;
  // 73 is the smallest length the field cannot hold, and 255, tried below, is the largest value of
  // the byte.
  bytes[kLengthOffset] = 73;
  for (int i = 0; i < 72; ++i) bytes[kTextOffset + i] = 'a';
  const uint8_t* run = bytes.data() + kLengthOffset;
  uint16_t sum = TaglineChecksum(run, 74, 0);  // length byte, 72 characters, one more
  bytes[kChecksumOffset] = sum & 0xFF;
  bytes[kChecksumOffset + 1] = sum >> 8;
  EXPECT_EQ(StateOfBytes(bytes), RecordState::Corrupted);
  bytes[kLengthOffset] = 255;
  EXPECT_FALSE(IsUsable(DecodeRecord(bytes)));
}

TEST(RecordStateTest, ShownTextIsTheTextOrTheMarker) {
  TaglineRecord record = NewRecord("abc");
  EXPECT_TRUE(IsUsable(record));
  EXPECT_EQ(ShownText(record), "abc");
  record.Deleted = 1;
  EXPECT_EQ(ShownText(record), "------> TAGLINE DELETED <------");
  // The stored checksum is changed directly, so the text no longer matches it although the text
  // itself is untouched.
  record.Checksum ^= 1;
  EXPECT_EQ(ShownText(record), "------> TAGLINE CORRUPTED AND DELETED <------");
  record.Deleted = 0;
  EXPECT_EQ(ShownText(record), "------> TAGLINE CORRUPTED <------");
  EXPECT_FALSE(IsUsable(record));
}

TEST(SetRecordTextTest, MakesADamagedRecordValidAndKeepsDeleted) {
  RecordBytes bytes = EncodeRecord(NewRecord("x"));
  bytes[kLengthOffset] = 99;
  TaglineRecord record = DecodeRecord(bytes);
  record.Deleted = 1;
  // The length of 99 made this record corrupted as well as deleted. SetRecordText renews the text,
  // length and checksum but leaves the deleted byte alone, so the state becomes Deleted and not
  // Valid.
  SetRecordText(record, "new text");
  EXPECT_EQ(record.Length, 8);
  EXPECT_EQ(StateOf(record), RecordState::Deleted);
}

}  // namespace
}  // namespace database
