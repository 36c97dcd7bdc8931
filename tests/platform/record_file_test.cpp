#include "platform/record_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos_error.h"
#include "platform/io_result.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/run_fixture.h"
#include "tests/support/test_folder.h"

namespace {

using platform::RecordFile;
using testing_support::TestFolder;

constexpr int kSize = 77;
// More records than one cache block holds, so reads cross blocks.
constexpr int kMany = 2000;

std::string RecordOf(int n) {
  std::string record = std::to_string(n);
  record.resize(kSize, '.');
  return record;
}

class RecordFileTest : public testing_support::RunTest {
 protected:

  void Create(int count) {
    file_.Assign("DATA.TLN");
    ASSERT_EQ(file_.Rewrite(kSize), 0);
    for (int n = 0; n < count; ++n) file_.Write(RecordOf(n).data());
    ASSERT_EQ(platform::PendingIOResult(), 0);
  }
  std::string ReadAt(int64_t n) {
    std::string record(kSize, '\0');
    EXPECT_EQ(file_.Seek(n), 0);
    file_.Read(record.data());
    return record;
  }

  TestFolder folder_;
  RecordFile file_;
};

TEST_F(RecordFileTest, WalksTheFileInOrder) {
  Create(kMany);
  ASSERT_EQ(file_.Reset(kSize), 0);  // an open file is closed and reopened
  EXPECT_EQ(file_.FileSize(), kMany);
  std::string record(kSize, '\0');
  int n = 0;
  for (; !file_.Eof(); ++n) {
    file_.Read(record.data());
    ASSERT_EQ(record, RecordOf(n));
  }
  EXPECT_EQ(n, kMany);
  EXPECT_EQ(file_.FilePos(), kMany);
  EXPECT_EQ(file_.Close(), 0);
}

TEST_F(RecordFileTest, PartialLastRecordIsNotARecord) {
  folder_.WriteFile("DATA.TLN", RecordOf(0) + "tail");
  file_.Assign("DATA.TLN");
  ASSERT_EQ(file_.Reset(kSize), 0);
  EXPECT_EQ(file_.FileSize(), 1);
  std::string record = ReadAt(1);
  EXPECT_EQ(record, std::string(kSize, '\0'));  // buffer untouched
  EXPECT_EQ(file_.Close(), platform::kDosReadError);
}

TEST_F(RecordFileTest, SeekBeyondTheEndReadsNothingButWritesExtend) {
  Create(2);
  EXPECT_EQ(file_.Seek(5), 0);
  EXPECT_TRUE(file_.Eof());
  ReadAt(5);
  EXPECT_EQ(platform::IOResult(), platform::kDosReadError);
  EXPECT_EQ(file_.Seek(4), 0);
  file_.Write(RecordOf(4).data());
  EXPECT_EQ(file_.FileSize(), 5);
  EXPECT_EQ(ReadAt(3), std::string(kSize, '\0'));  // the gap reads as zeros
  EXPECT_EQ(ReadAt(4), RecordOf(4));
  EXPECT_EQ(platform::PendingIOResult(), 0);
}

TEST_F(RecordFileTest, RefusesImpossiblePositionsAndSizes) {
  Create(1);
  EXPECT_EQ(file_.Seek(-1), platform::kDosReadError);
  EXPECT_EQ(file_.Seek(INT64_MAX), platform::kDosReadError);
  EXPECT_EQ(file_.FilePos(), 1);
  RecordFile odd;
  odd.Assign("DATA.TLN");
  EXPECT_EQ(odd.Reset(0), platform::kDosInvalidAccessCode);
  EXPECT_EQ(file_.Close(), 0);
  EXPECT_EQ(file_.Close(), platform::kDosFileNotOpen);
  EXPECT_EQ(file_.Seek(0), platform::kDosFileNotOpen);
}

// Writes land in records the cache already holds; what is read back must be
// what was written, through this file and through another one on the file.
TEST_F(RecordFileTest, CacheFollowsWrites) {
  Create(kMany);
  EXPECT_EQ(ReadAt(10), RecordOf(10));  // the block of records 10.. is cached
  EXPECT_EQ(file_.Seek(11), 0);
  file_.Write(RecordOf(-11).data());
  EXPECT_EQ(ReadAt(11), RecordOf(-11));

  std::string two = RecordOf(-12) + RecordOf(-13);
  EXPECT_EQ(file_.Seek(12), 0);
  file_.BlockWrite(two.data(), 2);
  EXPECT_EQ(ReadAt(12), RecordOf(-12));
  EXPECT_EQ(ReadAt(13), RecordOf(-13));

  RecordFile other;
  other.Assign("data.tln");
  ASSERT_EQ(other.Reset(kSize), 0);
  EXPECT_EQ(other.Seek(14), 0);
  other.Write(RecordOf(-14).data());
  EXPECT_EQ(ReadAt(14), RecordOf(-14));
  EXPECT_EQ(platform::PendingIOResult(), 0);
}

TEST_F(RecordFileTest, BlockReadStopsAtTheEndWithoutError) {
  Create(5);
  EXPECT_EQ(file_.Seek(3), 0);
  std::string buffer(10 * kSize, '\0');
  int done = -1;
  file_.BlockRead(buffer.data(), 10, &done);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(buffer.substr(0, 2 * kSize), RecordOf(3) + RecordOf(4));
  EXPECT_EQ(platform::PendingIOResult(), 0);
}

TEST_F(RecordFileTest, TruncateCutsAtThePosition) {
  Create(kMany);
  EXPECT_EQ(ReadAt(1), RecordOf(1));
  EXPECT_EQ(file_.Seek(2), 0);
  EXPECT_EQ(file_.Truncate(), 0);
  EXPECT_EQ(file_.FileSize(), 2);
  ReadAt(2);
  EXPECT_EQ(platform::IOResult(), platform::kDosReadError);
  EXPECT_EQ(file_.Commit(), 0);
  EXPECT_EQ(file_.Close(), 0);
  EXPECT_EQ(folder_.ReadFile("DATA.TLN"), RecordOf(0) + RecordOf(1));
}

// A write that fails part way (here at a file-size limit, as on a full disk)
// leaves the file exactly as it was: what it added is cut off, what it
// overwrote is put back, and a later read sees the old records.
TEST_F(RecordFileTest, AFailedWriteLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    int64_t at;    // record written
    int count;     // records written
    rlim_t limit;  // bytes
  };
  const Case cases[] = {
      {"append stopping inside the record", 3, 1, 3 * kSize + 30},
      {"append of a block stopping inside its second record", 3, 3, 4 * kSize + 30},
      {"overwrite running past the limit", 2, 2, 2 * kSize + 30},
      {"overwrite of a record the cache holds", 2, 1, 2 * kSize + 30},
  };
  for (const Case& c : cases) {
    Create(3);
    const std::string before = folder_.ReadFile("DATA.TLN");
    EXPECT_EQ(ReadAt(2), RecordOf(2));  // cached, so a stale cache would show
    std::string records;
    for (int i = 0; i < c.count; ++i) records += RecordOf(100 + i);
    {
      testing_support::FileSizeLimit limit(c.limit);
      ASSERT_EQ(file_.Seek(c.at), 0);
      file_.BlockWrite(records.data(), c.count);
    }
    EXPECT_EQ(platform::IOResult(), platform::kDosWriteError) << c.what;
    EXPECT_EQ(folder_.ReadFile("DATA.TLN"), before) << c.what;
    EXPECT_EQ(ReadAt(2), RecordOf(2)) << c.what;
    EXPECT_EQ(file_.Close(), 0) << c.what;
  }
}

TEST_F(RecordFileTest, RewriteKeepsTheRealNameOfTheFile) {
  folder_.WriteFile("tags.tln", "old");
  file_.Assign("TAGS.TLN");
  ASSERT_EQ(file_.Rewrite(kSize), 0);
  file_.Write(RecordOf(0).data());
  EXPECT_EQ(file_.Close(), 0);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"tags.tln"});
  EXPECT_EQ(folder_.ReadFile("tags.tln"), RecordOf(0));
}

}  // namespace
