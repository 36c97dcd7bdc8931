/*
 * These tests run the single-record operations on an open database: append, read, replace, mark
 * deleted and undelete. WithRecords writes raw bytes and opens them, so a test can start from
 * damaged records. Record n occupies the 77 bytes from n * 77. The operations share the record
 * buffer in State(), which is why some tests plant leftovers there or reread a record before
 * judging it. The file is closed before its bytes are compared. A failed write is reported at
 * once, a failed read only at the next seek.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "console/headless.h"
#include "database/database.h"
#include "tests/database/database_fixture.h"
#include "tests/support/file_size_limit.h"

namespace database_test {
namespace {

using console::headless::Feed;
using database::RecordState;
using database::State;
using testing_support::ExitCodeOf;

class RecordOpsTest : public DatabaseTest {
 protected:
  void WithRecords(const std::string& bytes) {
    folder_.WriteFile("LORVANE.TLN", bytes);
    OpenRaw();
  }
  // Reading the record again replaces the shared buffer, so the state comes from the file and not
  // from what the previous operation left in memory.
  RecordState StateOfRecord(int n) {
    database::ReadRecord(n);
    return database::StateOf(State().RecordBuffer);
  }
};

TEST_F(RecordOpsTest, AppendWritesALiveRecordAtTheEnd) {
  WithRecords(StoredRecord("one") + StoredRecord("two"));
  // If AppendText kept this 1, byte 76 of the new record would be 1 and would differ from
  // StoredRecord("three"), whose deleted byte is 0.
  State().RecordBuffer.Deleted = 1;  // left over from an earlier read
  // The result is the new record's number, which equals the count before the append: 2 for a file
  // of two records.
  EXPECT_EQ(database::AppendText("three"), 2);
  EXPECT_EQ(State().RecordCount, 3);
  EXPECT_EQ(database::AppendText("four"), 3);
  EXPECT_EQ(State().RecordCount, 4);
  ASSERT_EQ(State().DatabaseFile.Close(), 0);
  std::string file = folder_.ReadFile("LORVANE.TLN");
  EXPECT_EQ(file.substr(2 * 77, 77), StoredRecord("three"));
  EXPECT_EQ(file.substr(3 * 77, 77), StoredRecord("four"));
}

TEST_F(RecordOpsTest, ReadsWalkForwardFromASeek) {
  WithRecords(StoredRecord("one") + StoredRecord("two") + StoredRecord("three"));
  EXPECT_EQ(State().RecordCount, 3);
  database::ReadRecord(1);
  EXPECT_EQ(State().RecordBuffer.Text, "two");
  // Reading record 1 leaves the file position at byte 154, the start of record 2, so the next read
  // needs no seek.
  database::ReadNextRecord();
  EXPECT_EQ(State().RecordBuffer.Text, "three");
}

TEST_F(RecordOpsTest, DeleteAndUndeleteTouchOnlyTheDeletedByte) {
  std::string corrupted = StoredRecord("broken");
  // Only the first character changes. The stored checksum is still that of "broken", so the record
  // counts as corrupted.
  corrupted[database::kTextOffset] = 'B';
  WithRecords(StoredRecord("fine") + corrupted);

  database::MarkDeleted(0);
  EXPECT_EQ(StateOfRecord(0), RecordState::Deleted);
  database::Undelete(0);
  EXPECT_EQ(StateOfRecord(0), RecordState::Valid);

  database::MarkDeleted(1);
  // The checksum does not cover the deleted byte, so setting it neither repairs nor hides the
  // corruption.
  EXPECT_EQ(StateOfRecord(1), RecordState::CorruptedAndDeleted);
  database::Undelete(1);
  EXPECT_EQ(StateOfRecord(1), RecordState::Corrupted);
  ASSERT_EQ(State().DatabaseFile.Close(), 0);
  // The whole file is compared, which shows that the mismatched checksum went back unchanged.
  // Recomputing it during a delete would turn damaged text into a valid record.
  EXPECT_EQ(folder_.ReadFile("LORVANE.TLN"), StoredRecord("fine") + corrupted);
}

// A length byte above 72 (damage from outside) is written back as it was.
TEST_F(RecordOpsTest, DeleteAndUndeleteKeepADamagedLengthByte) {
  std::string damaged = StoredRecord(std::string(72, 'x'));
  // The text fills all 72 bytes, so the original length byte was 72. Writing the length of the
  // decoded text instead of the raw 200 would restore that 72 and make the record valid without
  // anyone having edited it.
  damaged[database::kLengthOffset] = static_cast<char>(200);
  WithRecords(damaged);
  database::MarkDeleted(0);
  EXPECT_EQ(StateOfRecord(0), RecordState::CorruptedAndDeleted);
  database::Undelete(0);
  EXPECT_EQ(StateOfRecord(0), RecordState::Corrupted);
  ASSERT_EQ(State().DatabaseFile.Close(), 0);
  EXPECT_EQ(folder_.ReadFile("LORVANE.TLN"), damaged);
}

TEST_F(RecordOpsTest, ReplaceMakesADamagedRecordValid) {
  std::string damaged = StoredRecord("old", 1);
  damaged[database::kLengthOffset] = 90;
  WithRecords(StoredRecord("zero") + damaged);
  // Replacing sets a new length and checksum and also clears the deleted byte: the record starts
  // out deleted with length 90 and ends up equal to a fresh, live one.
  database::ReplaceText(1, "edited");
  EXPECT_EQ(State().RecordCount, 2);
  ASSERT_EQ(State().DatabaseFile.Close(), 0);
  std::string file = folder_.ReadFile("LORVANE.TLN");
  // The slice runs from byte 77 to the end of the file, so it would also show a record added by
  // mistake.
  EXPECT_EQ(file.substr(77), StoredRecord("edited"));
}

// Every record written carries the current format byte, whatever the buffer
// was read with.
TEST_F(RecordOpsTest, WrittenRecordsCarryTheCurrentFormat) {
  std::string odd = StoredRecord("odd");
  odd[database::kVersionOffset] = 7;
  WithRecords(StoredRecord("zero") + odd);
  database::MarkDeleted(1);
  ASSERT_EQ(State().DatabaseFile.Close(), 0);
  EXPECT_EQ(folder_.ReadFile("LORVANE.TLN").substr(77), StoredRecord("odd", 1));
}

// A read past the end is untested: it leaves the buffer as it was, and the
// next seek reports it as a "read" failure with code 100.
TEST_F(RecordOpsTest, FailedReadSurfacesAtTheNextSeek) {
  WithRecords(StoredRecord("only"));
  database::ReadRecord(0);
  database::ReadNextRecord();
  EXPECT_EQ(State().RecordBuffer.Text, "only");
  console::headless::Feed("x");
  EXPECT_EQ(ExitCodeOf([] { database::SeekRecord(0); }), 100);
  EXPECT_NE(ScreenText().find("I discovered the below error while trying to read LORVANE.TLN:"),
            std::string::npos)
      << ScreenText();
}

// With the disk full (a file-size limit here), every single-record write
// fails at once with the operation it was, leaves the file as it was, and the
// database opens as before on the next run.
TEST_F(RecordOpsTest, AFailedWriteIsReportedAsWriteAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void()> write;
    rlim_t limit;  // bytes; the file holds three records (231 bytes)
  };
  // Each limit falls 30 bytes into the record being written. For the append, that record starts at
  // 231 and the limit is 261, so a write could store 30 of its 77 bytes before failing. The
  // comparison with the earlier contents would expose such a partial record.
  const Case cases[] = {
      {"append", [] { database::AppendText("new one"); }, 3 * 77 + 30},
      {"replace", [] { database::ReplaceText(2, "edited"); }, 2 * 77 + 30},
      {"mark deleted", [] { database::MarkDeleted(2); }, 2 * 77 + 30},
      {"undelete", [] { database::Undelete(1); }, 77 + 30},
  };
  // Record 1 starts out deleted, so that the undelete case has a change to write.
  const std::string before = StoredRecord("one") + StoredRecord("two", 1) + StoredRecord("three");
  for (const Case& c : cases) {
    console::headless::Start();
    WithRecords(before);
    Feed("x");
    std::optional<int> code;
    {
      testing_support::FileSizeLimit limit(c.limit);
      code = ExitCodeOf(c.write);
    }
    EXPECT_EQ(code, 101) << c.what;
    EXPECT_NE(ScreenText().find("I discovered the below error while trying to write LORVANE.TLN:"),
              std::string::npos)
        << c.what << "\n" << ScreenText();
    EXPECT_NE(ScreenText().find("Disk write error"), std::string::npos) << c.what;
    // The failed operation leaves the database open. It is closed here before the reopen below,
    // and again at the end of the pass before WithRecords opens the next copy.
    testing_support::CloseDatabaseInUse();
    EXPECT_EQ(folder_.ReadFile("LORVANE.TLN"), before) << c.what;
    EXPECT_EQ(ExitCodeOf(database::OpenDatabase), std::nullopt) << c.what;
    EXPECT_EQ(State().RecordCount, 3) << c.what;
    testing_support::CloseDatabaseInUse();
  }
}

TEST_F(RecordOpsTest, SetDatabaseFileNameKeeps58Characters) {
  // A name that is too long is cut without an error: of 70 characters, 58 remain.
  database::SetDatabaseFileName(std::string(70, 'A'));
  EXPECT_EQ(State().DatabaseFileName, std::string(58, 'A'));
}

}  // namespace
}  // namespace database_test
