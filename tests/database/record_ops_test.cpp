#include <gtest/gtest.h>

#include "console/headless.h"
#include "database/database.h"
#include "tests/database/database_fixture.h"

namespace database_test {
namespace {

using database::RecordState;
using database::State;
using testing_support::ExitCodeOf;

class RecordOpsTest : public DatabaseTest {
 protected:
  void WithRecords(const std::string& bytes) {
    folder_.WriteFile("LORVANE.TLN", bytes);
    OpenRaw();
  }
  RecordState StateOfRecord(int n) {
    database::ReadRecord(n);
    return database::StateOf(State().RecordBuffer);
  }
};

TEST_F(RecordOpsTest, AppendWritesALiveRecordAtTheEnd) {
  WithRecords(StoredRecord("one") + StoredRecord("two"));
  State().RecordBuffer.Deleted = 1;  // left over from an earlier read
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
  database::ReadNextRecord();
  EXPECT_EQ(State().RecordBuffer.Text, "three");
}

TEST_F(RecordOpsTest, DeleteAndUndeleteTouchOnlyTheDeletedByte) {
  std::string corrupted = StoredRecord("broken");
  corrupted[database::kTextOffset] = 'B';
  WithRecords(StoredRecord("fine") + corrupted);

  database::MarkDeleted(0);
  EXPECT_EQ(StateOfRecord(0), RecordState::Deleted);
  database::Undelete(0);
  EXPECT_EQ(StateOfRecord(0), RecordState::Valid);

  database::MarkDeleted(1);
  EXPECT_EQ(StateOfRecord(1), RecordState::CorruptedAndDeleted);
  database::Undelete(1);
  EXPECT_EQ(StateOfRecord(1), RecordState::Corrupted);
  ASSERT_EQ(State().DatabaseFile.Close(), 0);
  EXPECT_EQ(folder_.ReadFile("LORVANE.TLN"), StoredRecord("fine") + corrupted);
}

// A length byte above 72 (damage from outside) is written back as it was.
TEST_F(RecordOpsTest, DeleteAndUndeleteKeepADamagedLengthByte) {
  std::string damaged = StoredRecord(std::string(72, 'x'));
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
  database::ReplaceText(1, "edited");
  EXPECT_EQ(State().RecordCount, 2);
  ASSERT_EQ(State().DatabaseFile.Close(), 0);
  std::string file = folder_.ReadFile("LORVANE.TLN");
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

TEST_F(RecordOpsTest, SetDatabaseFileNameKeeps58Characters) {
  database::SetDatabaseFileName(std::string(70, 'A'));
  EXPECT_EQ(State().DatabaseFileName, std::string(58, 'A'));
}

}  // namespace
}  // namespace database_test
