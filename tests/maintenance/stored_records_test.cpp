// The whole-file passes judge and build records from their bytes; they must
// agree with the database's own decode and encode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/tagline_record.h"
#include "maintenance/stored_records.h"
#include "tests/maintenance/maintenance_fixture.h"

namespace maintenance_test {
namespace {

// Copies a stored record into a zeroed array. The string sets how much is copied, so it must not
// be longer than a record.
database::RecordBytes BytesOf(const std::string& stored) {
  database::RecordBytes bytes{};
  std::copy(stored.begin(), stored.end(), bytes.begin());
  return bytes;
}

TEST(StoredRecords, NewRecordsAreThoseOfTheDatabase) {
  for (const std::string& text : {std::string(), std::string("abc"), std::string(72, '\xFE'),
                                  std::string(80, 'x'), std::string("tab\there")}) {
    database::RecordBytes built{};
    // The 0xAA fill shows up a byte StoreNewRecord leaves unwritten: the comparison covers the
    // whole array, not just the text.
    built.fill(0xAA);
    maintenance::StoreNewRecord(text, built.data());
    EXPECT_EQ(built, database::EncodeRecord(database::NewRecord(text))) << text;
  }
}

TEST(StoredRecords, UsableAndTextAgreeWithTheDecodedRecord) {
  std::string tailed = Live("leftovers beyond the length");
  // The text starts at byte 2, so this puts a Q at position 40 of a 27-character text. Neither
  // reader may let it into the result.
  tailed[2 + 40] = 'Q';
  std::string longLength = Live("x");
  // Byte 1 is the length. Here it claims 73 characters for a one-character text, while 3 below
  // cuts "abcdef" short; both readers must judge such records alike.
  longLength[1] = 73;
  std::string lengthChanged = Live("abcdef");
  lengthChanged[1] = 3;
  for (const std::string& stored : {Live("valid"), Deleted("deleted", 9), Corrupted("damaged"),
                                    Corrupted("both", 1), tailed, longLength, lengthChanged, Live("")}) {
    database::RecordBytes bytes = BytesOf(stored);
    database::TaglineRecord decoded = database::DecodeRecord(bytes);
    EXPECT_EQ(maintenance::StoredUsable(bytes.data()), database::IsUsable(decoded)) << decoded.Text;
    EXPECT_EQ(maintenance::StoredText(bytes.data()), decoded.Text);
    EXPECT_EQ(maintenance::StoredDeleted(bytes.data()), decoded.Deleted != 0);
  }
}

}  // namespace
}  // namespace maintenance_test
