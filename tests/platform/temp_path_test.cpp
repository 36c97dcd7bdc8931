#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_ops.h"
#include "platform/io_result.h"
#include "platform/text_file.h"
#include "tests/support/test_folder.h"

namespace {

using testing_support::TestFolder;

// A link planted under the fixed temporary name must not redirect the write
// to the file it points at.
TEST(TempPathTest, ALinkUnderTheTemporaryNameIsReplacedNotFollowed) {
  TestFolder folder;
  folder.WriteFile("victim.txt", "keep me");
  folder.WriteFile("MSG.TXT", "message");
  std::string temp = platform::TempPathBeside("MSG.TXT", "$$TAG1$$.TMP");
  ASSERT_EQ(symlink("victim.txt", temp.c_str()), 0);

  platform::TextFile file;
  file.Assign(temp);
  ASSERT_EQ(file.Rewrite(), 0);
  file.WriteLine("new body");
  ASSERT_EQ(file.Close(), 0);

  EXPECT_EQ(folder.ReadFile("victim.txt"), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(temp));
  EXPECT_EQ(folder.ReadFile("$$TAG1$$.TMP"), "new body\r\n");
}

}  // namespace
