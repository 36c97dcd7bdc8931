#include <gtest/gtest.h>

#include "console/headless.h"
#include "console/screen.h"
#include "database/database.h"
#include "tests/database/database_fixture.h"

namespace database_test {
namespace {

using console::headless::Feed;
using console::headless::RowTrimmed;
using database::State;
using testing_support::ExitCodeOf;

class FormatCheckTest : public DatabaseTest {
 protected:
  std::optional<int> OpenWith(const std::string& bytes) {
    folder_.WriteFile("LORVANE.TLN", bytes);
    Feed("x");
    return ExitCodeOf(database::OpenDatabase);
  }
};

std::string WithVersion(std::string record, uint8_t version) {
  record[database::kVersionOffset] = static_cast<char>(version);
  return record;
}

TEST_F(FormatCheckTest, RejectsFilesThatAreNoTaglineDatabase) {
  const std::string good = StoredRecord("abc");
  const std::string cases[] = {
      good + "x",                               // 78 bytes
      WithVersion(good, 0),                     // format byte 0
      WithVersion(good, 3) + good,              // format byte 3
      WithVersion(good, 255),
      good + good + std::string(76, '\0'),      // one byte short of three records
  };
  for (const std::string& bytes : cases) {
    console::headless::Start();
    EXPECT_EQ(OpenWith(bytes), 1) << bytes.size();
    EXPECT_EQ(folder_.ReadFile("LORVANE.TLN"), bytes);
    EXPECT_EQ(RowTrimmed(2), "LORVANE.TLN is an invalid or corrupted Tagline file!");
    EXPECT_EQ(RowTrimmed(3), "Replace it with a valid tagline file and start Lorvane up again.");
    EXPECT_EQ(console::headless::ForegroundAt(1, 2), console::kWhite);
    EXPECT_EQ(console::headless::ForegroundAt(12, 2), console::kYellow);
    EXPECT_EQ(RowTrimmed(5).rfind("Press a key...", 0), 0u) << console::headless::Dump();
  }
}

// Only record 0's format byte counts; the rest of the file is taken as it is.
TEST_F(FormatCheckTest, AcceptsFormat2WhateverLaterRecordsCarry) {
  const std::string bytes =
      StoredRecord("abc") + WithVersion(StoredRecord("def"), 0) + WithVersion(StoredRecord("g"), 1);
  EXPECT_EQ(OpenWith(bytes), std::nullopt);
  EXPECT_EQ(State().RecordCount, 3);
  EXPECT_EQ(State().DatabaseFile.FilePos(), 0);
  ASSERT_EQ(State().DatabaseFile.Close(), 0);
  EXPECT_EQ(folder_.ReadFile("LORVANE.TLN"), bytes);
}

// A purge or a sort of a database whose records were all deleted leaves an
// empty file; it opens as a database without records.
TEST_F(FormatCheckTest, EmptyFileOpensAsAnEmptyDatabase) {
  State().RecordCount = 7;
  EXPECT_EQ(OpenWith(""), std::nullopt) << console::headless::Dump();
  EXPECT_EQ(State().RecordCount, 0);
  EXPECT_TRUE(State().DatabaseFile.IsOpen());
  EXPECT_EQ(State().DatabaseFile.FilePos(), 0);
  EXPECT_EQ(RowTrimmed(2), "");
  ASSERT_EQ(State().DatabaseFile.Close(), 0);
  EXPECT_EQ(folder_.ReadFile("LORVANE.TLN"), "");
}

// The first read of record 0 is not tested by itself: on a file shorter than
// a record it fails, and the failure surfaces at the reopen as an "open"
// error, code 100.
TEST_F(FormatCheckTest, FileShorterThanARecordFailsItsRead) {
  EXPECT_EQ(OpenWith(std::string(40, '\2')), 100);
  EXPECT_EQ(RowTrimmed(2), "I discovered the below error while trying to open LORVANE.TLN:");
  EXPECT_EQ(RowTrimmed(4), "Disk read error");
  EXPECT_EQ(folder_.ReadFile("LORVANE.TLN"), std::string(40, '\2'));
}

}  // namespace
}  // namespace database_test
