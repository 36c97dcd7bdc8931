/*
 * Checks the one pending I/O code that file operations share. A failure is stored and stays until
 * somebody takes it; meanwhile the checked operations do no work, and those that return a result
 * hand out the stored code and clear it. The by-name functions stand outside this and neither read
 * nor change it. Because taking the code clears it, the tests set it again before each operation
 * they want to see skipped.
 */
#include "platform/io_result.h"

#include <gtest/gtest.h>

#include "platform/dos_error.h"
#include "platform/file_ops.h"
#include "platform/record_file.h"
#include "tests/support/run_fixture.h"
#include "tests/support/test_folder.h"

namespace {

using platform::RecordFile;
using testing_support::TestFolder;

class IoResultTest : public testing_support::RunTest {
 protected:
  TestFolder folder_;
};

TEST_F(IoResultTest, FirstFailureWinsUntilTaken) {
  // The second code is dropped while 100 is pending. PendingIOResult only looks, while IOResult
  // takes the code and leaves 0.
  platform::SetIOResult(100);
  platform::SetIOResult(2);
  EXPECT_EQ(platform::PendingIOResult(), 100);
  EXPECT_EQ(platform::IOResult(), 100);
  EXPECT_EQ(platform::IOResult(), 0);
}

// A read past the end is not tested where it happens; the next tested
// operation hands the code out instead of doing its own work.
TEST_F(IoResultTest, FailedReadSurfacesAtTheNextOpen) {
  folder_.WriteFile("EMPTY.TLN", "");
  RecordFile file;
  file.Assign("EMPTY.TLN");
  ASSERT_EQ(file.Reset(77), 0);
  char record[77];
  file.Read(record);
  EXPECT_EQ(platform::PendingIOResult(), 100);
  file.Assign("MISSING.TLN");  // would fail with 2 if it were tried
  // The first Reset returns the read's 100 without trying the file, and that clears it; the second
  // really tries and gets 2.
  EXPECT_EQ(file.Reset(77), 100);
  EXPECT_EQ(file.Reset(77), 2);
}

TEST_F(IoResultTest, OperationsAreSkippedWhileAFailureIsPending) {
  folder_.WriteFile("KEEP.TLN", "kept");
  folder_.WriteFile("DATA.TLN", std::string(2 * 77, 'a'));
  RecordFile file;
  file.Assign("DATA.TLN");
  ASSERT_EQ(file.Reset(77), 0);
  platform::SetIOResult(101);

  char record[77] = {'b'};
  // Write returns no code and leaves 101 pending, so the Seek after it is the one to take it.
  file.Write(record);
  EXPECT_EQ(file.Seek(1), 101);  // hands the code out, does not move
  EXPECT_EQ(file.FilePos(), 0);
  platform::SetIOResult(101);
  EXPECT_EQ(platform::EraseFile("KEEP.TLN"), 101);
  platform::SetIOResult(101);
  RecordFile other;
  other.Assign("KEEP.TLN");
  EXPECT_EQ(other.Rewrite(77), 101);  // nothing truncated
  EXPECT_EQ(folder_.ReadFile("KEEP.TLN"), "kept");
  EXPECT_EQ(folder_.ReadFile("DATA.TLN"), std::string(2 * 77, 'a'));
}

TEST_F(IoResultTest, ByNameOperationsLeaveThePendingCodeAlone) {
  folder_.WriteFile("A.TMP", "x");
  platform::SetIOResult(100);
  EXPECT_TRUE(platform::RenameFileByName("A.TMP", "B.TMP"));
  // These functions report through their own return values, and even their failures do not reach
  // the pending code.
  EXPECT_EQ(platform::DeleteFileByName("B.TMP"), 0);
  EXPECT_EQ(platform::DeleteFileByName("B.TMP"), 2);
  EXPECT_FALSE(platform::RenameFileByName("B.TMP", "C.TMP"));
  EXPECT_EQ(platform::PendingIOResult(), 100);
}

TEST_F(IoResultTest, ClosingAFileThatIsNotOpen) {
  RecordFile file;
  file.Assign("X.TLN");
  EXPECT_EQ(file.Close(), platform::kDosFileNotOpen);
}

}  // namespace
