#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos_error.h"
#include "platform/file_ops.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/run_temporary.h"
#include "platform/text_file.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestFolder;

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

// Each run's temporary file has a name of its own, made from the fixed one.
TEST(TempPathTest, EveryTemporaryGetsANameOfItsOwn) {
  TestFolder folder;
  folder.WriteFile("MSG.TXT", "message");
  std::string first = platform::TempPathBeside("MSG.TXT", "$$TAG1$$.TMP");
  std::string second = platform::TempPathBeside("MSG.TXT", "$$TAG1$$.TMP");
  EXPECT_NE(first, second);
  EXPECT_EQ(NameOf(first).substr(0, 13), "$$TAG1$$.TMP~");
  EXPECT_EQ(platform::ShownTemporaryName(first), "$$TAG1$$.TMP");
  platform::RemoveRunTemporary(first);
  platform::RemoveRunTemporary(second);
}

// Links planted under the fixed name in any letter case, or under the very
// name reserved, are never followed: the write goes to a file of the run's
// own, or is refused.
TEST(TempPathTest, PlantedLinksAreNeverFollowed) {
  TestFolder folder;
  folder.WriteFile("victim.txt", "keep me");
  folder.WriteFile("MSG.TXT", "message");
  for (const char* planted : {"$$TAG1$$.TMP", "$$tag1$$.tmp"}) {
    ASSERT_EQ(symlink("victim.txt", planted), 0);
  }
  std::string temp = platform::TempPathBeside("MSG.TXT", "$$TAG1$$.TMP");
  platform::TextFile file;
  file.Assign(temp);
  ASSERT_EQ(file.Rewrite(), 0);
  file.WriteLine("new body");
  ASSERT_EQ(file.Close(), 0);
  EXPECT_FALSE(fs::is_symlink(temp));
  EXPECT_EQ(folder.ReadFile(NameOf(temp)), "new body\r\n");

  std::string reserved = platform::TempPathBeside("MSG.TXT", "$$TAG1$$.TMP");
  ASSERT_EQ(symlink("victim.txt", reserved.c_str()), 0);
  platform::RecordFile record;
  record.Assign(reserved);
  EXPECT_EQ(record.Rewrite(1), platform::kDosAccessDenied);
  EXPECT_EQ(folder.ReadFile("victim.txt"), "keep me");
  platform::RemoveRunTemporary(reserved);
  EXPECT_TRUE(fs::is_symlink(reserved)) << "not the run's own file: left alone";
  platform::RemoveRunTemporary(temp);
  EXPECT_FALSE(fs::exists(temp));
}

// A stale file that takes the place of the run's own under its name is
// never opened for writing.
TEST(TempPathTest, AFileSwappedInUnderTheNameIsNotReopened) {
  TestFolder folder;
  folder.WriteFile("MSG.TXT", "message");
  std::string temp = platform::TempPathBeside("MSG.TXT", "$$TAG2$$.TMP");
  platform::TextFile file;
  file.Assign(temp);
  ASSERT_EQ(file.Rewrite(), 0);
  ASSERT_EQ(file.Close(), 0);
  ASSERT_EQ(unlink(temp.c_str()), 0);
  folder.WriteFile(NameOf(temp), "someone else's");
  platform::RecordFile again;
  again.Assign(temp);
  EXPECT_EQ(again.Reset(1, platform::OpenMode::ReadWrite), platform::kDosAccessDenied);
  platform::RemoveRunTemporary(temp);
  EXPECT_EQ(folder.ReadFile(NameOf(temp)), "someone else's");
}

// Files of the tagged form whose lock nobody holds were left by runs that
// are gone; the sweep removes those and nothing else.
TEST(TempPathTest, TheSweepRemovesOnlyWhatNoRunHolds) {
  TestFolder folder;
  folder.WriteFile("MSG.TXT", "message");
  folder.WriteFile("$$TAG1$$.TMP~0badcafe", "left by a killed run");
  folder.WriteFile("$$TAG1$$.TMP", "no tag: not ours to judge");
  folder.WriteFile("notes~0badcafX", "not the tagged form");
  folder.WriteFile("$$TEMP$$.TLN~12345678", "held by a live run");
  int held = open("$$TEMP$$.TLN~12345678", O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  ASSERT_EQ(symlink("MSG.TXT", "$$SORT$$.TLN~aaaaaaaa"), 0);
  std::string own = platform::TempPathBeside("MSG.TXT", "$$TAG2$$.TMP");
  platform::TextFile file;
  file.Assign(own);
  ASSERT_EQ(file.Rewrite(), 0);

  platform::RemoveStaleTemporaries("");
  EXPECT_FALSE(folder.Exists("$$TAG1$$.TMP~0badcafe"));
  EXPECT_TRUE(folder.Exists("$$TAG1$$.TMP"));
  EXPECT_TRUE(folder.Exists("notes~0badcafX"));
  EXPECT_TRUE(folder.Exists("$$TEMP$$.TLN~12345678"));
  EXPECT_TRUE(fs::is_symlink("$$SORT$$.TLN~aaaaaaaa"));
  EXPECT_TRUE(folder.Exists(NameOf(own)));
  close(held);
  file.Close();
  platform::RemoveRunTemporary(own);
}

TEST(TempPathTest, ShortNamesStayWithinTheirLength) {
  TestFolder folder;
  folder.WriteFile("LORVTMP.1", "a file of that name");
  std::string name = platform::ReserveRunTemporary("", "LORVTMP.1", 12);
  EXPECT_EQ(name.size(), 12u);
  EXPECT_EQ(name.substr(0, 9), "LORVTMP.1");
  EXPECT_FALSE(folder.Exists(name));
  platform::RemoveRunTemporary(name);
}

}  // namespace
