/*
 * Pins the byte layout of the configuration record through EncodeConfig and DecodeConfig, with no
 * file or console involved. Strings are stored as a length byte followed by a field of fixed size,
 * flags as one byte each. The tests cover the default bytes, a round trip, and the limits at which
 * a long string or an odd byte could spill into a neighbouring field. The product's fixed texts
 * are checked at the end.
 */
#include "config/config_record.h"

#include <gtest/gtest.h>

#include "config/product.h"

namespace config {
namespace {

std::string StringAt(const ConfigBytes& bytes, int offset) {
  return std::string(bytes.begin() + offset + 1, bytes.begin() + offset + 1 + bytes[offset]);
}

TEST(ConfigRecordTest, DefaultsEncodeToTheDocumentedBytes) {
  // Bytes that are not set below must encode as zero, including the 24 unused tagline slots. The
  // offsets are written as plain numbers, so a layout constant that moves makes this test fail
  // instead of moving with it.
  ConfigBytes expected{};
  auto put = [&](int offset, const std::string& text) {
    expected[offset] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), expected.begin() + offset + 1);
  };
  expected[0] = 6;
  put(1, VersionText());
  put(12, "LORVANE.TLN");
  put(1487, "Q.");
  put(1540, "T.");
  expected[1601] = 20;
  expected[1602] = 20;
  expected[1603] = 0;  // snow checking off
  // The four flags between snow checking and monochrome are on by default.
  for (int offset = 1604; offset <= 1607; ++offset) expected[offset] = 1;
  expected[1608] = 0;  // monochrome off
  expected[1609] = 1;
  expected[1610] = 1;
  expected[1611] = 1;
  EXPECT_EQ(EncodeConfig(DefaultConfig()), expected);
}

TEST(ConfigRecordTest, EveryFieldSurvivesARoundTrip) {
  ConfigRecord record;
  record.Version = 0;
  record.VersionText = "v9.99";
  for (int slot = 0; slot < kTaglineFileSlots; ++slot) {
    record.TaglineFiles[slot] = "SLOT" + std::to_string(slot) + ".TLN";
  }
  record.ImportFileName = "C:\\FD\\EXPORT.MSG";
  record.ExportFileName = "C:\\FD\\TAG.TXT";
  record.SpotlightSpeed = 0;
  record.RippleSpeed = 255;
  record.CheckSnow = true;
  record.DirectVideo = false;
  record.ShowAdvertisement = false;
  record.ShowTaglineCount = false;
  record.DuplicateDetection = false;
  record.Monochrome = true;
  record.FuzzyDuplicates = false;
  record.OpeningScreen = false;
  record.SelectionDefault = 3;
  ConfigBytes bytes = EncodeConfig(record);
  // Comparing bytes alone would miss a field that encoding drops, as it would be missing on both
  // sides; the checks below therefore go back to the record itself.
  EXPECT_EQ(EncodeConfig(DecodeConfig(bytes)), bytes);
  ConfigRecord back = DecodeConfig(bytes);
  EXPECT_EQ(back.TaglineFiles, record.TaglineFiles);
  // Slots are 59 bytes apart, a length byte and 58 characters, so the last one starts at 12 + 59 *
  // 24 = 1428.
  EXPECT_EQ(StringAt(bytes, 12 + 59 * 24), "SLOT24.TLN");
  EXPECT_EQ(back.ImportFileName, record.ImportFileName);
  EXPECT_EQ(back.RippleSpeed, 255);
  EXPECT_TRUE(back.Monochrome);
  EXPECT_FALSE(back.OpeningScreen);
}

struct StringField {
  const char* name;
  int offset;
  size_t maximum;
  std::string ConfigRecord::*field;  // null for the tagline slots
  uint8_t nextByte;                   // the first byte of the next field, in the defaults
};

// The next bytes follow from the defaults: 11 is the length of "LORVANE.TLN", 0 the empty second
// slot, 2 the length of "T.", and 20 a speed.
const StringField kStringFields[] = {
    {"version text", kVersionTextOffset, 10, &ConfigRecord::VersionText, 11},
    {"slot 1", kTaglineFilesOffset, 58, nullptr, 0},
    {"import", kImportFileNameOffset, 52, &ConfigRecord::ImportFileName, 2},
    {"export", kExportFileNameOffset, 60, &ConfigRecord::ExportFileName, 20},
};

// Gives a reference, so the tests can both set and read the field through it.
std::string& FieldOf(ConfigRecord& record, const StringField& f) {
  return f.field ? record.*f.field : record.TaglineFiles[0];
}

TEST(ConfigRecordTest, LongStringsAreCutToTheirFieldWithoutTouchingTheNext) {
  for (const StringField& f : kStringFields) {
    SCOPED_TRACE(f.name);
    ConfigRecord record = DefaultConfig();
    FieldOf(record, f) = std::string(200, 'X');
    ConfigBytes bytes = EncodeConfig(record);
    EXPECT_EQ(bytes[f.offset], f.maximum);
    // For the version text this is offset 1 + 1 + 10 = 12, the length byte of the first slot.
    EXPECT_EQ(bytes[f.offset + 1 + f.maximum], f.nextByte) << "the next field was overwritten";
    ConfigRecord back = DecodeConfig(bytes);
    EXPECT_EQ(FieldOf(back, f), std::string(f.maximum, 'X'));
  }
}

TEST(ConfigRecordTest, ALengthByteAboveTheMaximumReadsAsTheMaximum) {
  for (const StringField& f : kStringFields) {
    SCOPED_TRACE(f.name);
    ConfigBytes bytes = EncodeConfig(DefaultConfig());
    bytes[f.offset] = 255;
    // Just the field itself is filled with 'A', so reading past its maximum would bring in other
    // characters or a longer string.
    std::fill_n(bytes.begin() + f.offset + 1, f.maximum, 'A');
    ConfigRecord record = DecodeConfig(bytes);
    EXPECT_EQ(FieldOf(record, f), std::string(f.maximum, 'A'));
  }
}

TEST(ConfigRecordTest, UnusedStringBytesAreZeroedOnEncode) {
  ConfigRecord record = DefaultConfig();
  record.TaglineFiles[0] = "A.TLN";
  ConfigBytes bytes = EncodeConfig(record);
  // "A.TLN" takes offsets 13 to 17 after its length byte, leaving 18 to 70 to be zero.
  for (int i = 12 + 1 + 5; i < 12 + 59; ++i) EXPECT_EQ(bytes[i], 0) << "offset " << i;
}

TEST(ConfigRecordTest, AnyNonzeroFlagByteReadsTrueAndIsWrittenAsOne) {
  for (int offset = kCheckSnowOffset; offset <= kOpeningScreenOffset; ++offset) {
    ConfigBytes bytes{};
    // The lowest bit is clear, so a decoder that tested just that bit would read false here.
    bytes[offset] = 0x80;
    ConfigBytes again = EncodeConfig(DecodeConfig(bytes));
    EXPECT_EQ(again[offset], 1) << "offset " << offset;
    for (int other = kCheckSnowOffset; other <= kOpeningScreenOffset; ++other) {
      if (other == offset) continue;
      EXPECT_EQ(again[other], 0) << offset << " leaked into " << other;
    }
  }
}

TEST(ProductTest, TextsAreTheProductsOwn) {
  // The title ends in a blank, so the version text can follow it directly: "The Lorvane v1.00".
  EXPECT_EQ(ProductTitleText(), "The Lorvane ");
  EXPECT_EQ(ProductTitleText().substr(4, 7), "Lorvane");
  EXPECT_EQ(ProductName(), "Lorvane");
  EXPECT_EQ(VersionText(), "v1.00");
  EXPECT_LE(VersionText().size(), 6u);
}

}  // namespace
}  // namespace config
