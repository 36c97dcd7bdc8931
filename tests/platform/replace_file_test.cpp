// Replacing a file whole: the file replaced is the one a symlink leads to,
// hard links, owner and permissions survive, and nothing but a regular file
// is ever replaced.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos_error.h"
#include "platform/file_ops.h"
#include "platform/io_result.h"
#include "platform/run_temporary.h"
#include "platform/text_file.h"
#include "tests/support/run_fixture.h"
#include "tests/support/test_folder.h"

namespace {

using testing_support::TestFolder;

// A temporary file of the run is created through the file layer, which makes
// it at its reserved name.
void WriteTemporary(const std::string& temp, const std::string& text) {
  platform::TextFile file;
  file.Assign(temp);
  ASSERT_EQ(file.Rewrite(), 0);
  file.Write(text);
  ASSERT_EQ(file.Close(), 0);
}

// Whether a file made from the fixed name baseName is left in folder.
bool TemporaryLeft(const std::string& folder, const std::string& baseName) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(baseName, 0) == 0) return true;
  }
  return false;
}

class ReplaceFileTest : public testing_support::RunTest {
 protected:

  // The new text in a temporary file beside name, then over name.
  int Replace(const std::string& name, const std::string& text) {
    std::string temp = platform::TempPathBeside(name, "$$NEW$$.TMP");
    WriteTemporary(temp, text);
    return platform::ReplaceFile(temp, name);
  }

  TestFolder folder_;
};

struct stat InfoOf(const std::string& name) {
  struct stat info {};
  lstat(name.c_str(), &info);
  return info;
}

std::string LinkOf(const std::string& name) { return std::filesystem::read_symlink(name).string(); }

TEST_F(ReplaceFileTest, ASymlinkLeadsToTheFileReplacedAndStaysALink) {
  const std::string absolute = folder_.Path() + "/mail/real.msg";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // name, target
    bool targetExists;
  } cases[] = {
      {"relative", {{"MSG.TXT", "mail/real.msg"}}, true},
      {"absolute", {{"MSG.TXT", absolute}}, true},
      {"a chain, relative to each link", {{"MSG.TXT", "mail/hop"}, {"mail/hop", "real.msg"}}, true},
      {"dangling: the target is made", {{"MSG.TXT", "mail/real.msg"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("mail");
    std::filesystem::remove("MSG.TXT");
    std::filesystem::create_directory("mail");
    if (c.targetExists) folder_.WriteFile("mail/real.msg", "old");
    for (const auto& [name, target] : c.links) ASSERT_EQ(symlink(target.c_str(), name.c_str()), 0);

    std::filesystem::path temp = platform::TempPathBeside("MSG.TXT", "T.TMP");
    EXPECT_EQ(std::filesystem::path(platform::ShownTemporaryName(temp)).filename(), "T.TMP");
    platform::RemoveRunTemporary(temp);
    EXPECT_TRUE(std::filesystem::equivalent(temp.parent_path(), "mail")) << temp;
    EXPECT_EQ(Replace("MSG.TXT", "new"), 0);
    EXPECT_EQ(folder_.ReadFile("mail/real.msg"), "new");
    for (const auto& [name, target] : c.links) EXPECT_EQ(LinkOf(name), target);
    EXPECT_FALSE(TemporaryLeft("mail", "$$NEW$$.TMP"));
  }
}

TEST_F(ReplaceFileTest, AFileWithSeveralHardLinksKeepsThemAll) {
  for (const std::string text : {"a longer new text", "short"}) {
    SCOPED_TRACE(text);
    std::filesystem::remove("MSG.TXT");
    std::filesystem::remove("copy.txt");
    folder_.WriteFile("MSG.TXT", "the old text");
    ASSERT_EQ(link("MSG.TXT", "copy.txt"), 0);
    ino_t inode = InfoOf("MSG.TXT").st_ino;

    EXPECT_EQ(Replace("MSG.TXT", text), 0);
    EXPECT_EQ(folder_.ReadFile("MSG.TXT"), text);
    EXPECT_EQ(folder_.ReadFile("copy.txt"), text);
    EXPECT_EQ(InfoOf("MSG.TXT").st_ino, inode);
    EXPECT_EQ(InfoOf("MSG.TXT").st_nlink, 2u);
    EXPECT_FALSE(TemporaryLeft(".", "$$NEW$$.TMP"));
  }
}

// Only the part beyond the old end can meet a full disk; the old text must
// come out of that whole. A file-size limit stands in for the full disk.
TEST_F(ReplaceFileTest, AHardLinkedFileThatCannotGrowKeepsItsOldText) {
  folder_.WriteFile("MSG.TXT", "the old text");
  ASSERT_EQ(link("MSG.TXT", "copy.txt"), 0);
  std::string temp = platform::TempPathBeside("MSG.TXT", "$$NEW$$.TMP");
  WriteTemporary(temp, std::string(100, 'n'));
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 50;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int code = platform::ReplaceFile(temp, "MSG.TXT");
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(code, platform::kDosWriteError);
  EXPECT_EQ(folder_.ReadFile("copy.txt"), "the old text");
  EXPECT_TRUE(folder_.Exists(temp));
}

TEST_F(ReplaceFileTest, TheOwnerIsKeptWhereTheRunMayGiveIt) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
  folder_.WriteFile("MSG.TXT", "old");
  ASSERT_EQ(chown("MSG.TXT", 4242, 4343), 0);
  ASSERT_EQ(chmod("MSG.TXT", 0640), 0);
  EXPECT_EQ(Replace("MSG.TXT", "new"), 0);
  struct stat info = InfoOf("MSG.TXT");
  EXPECT_EQ(info.st_uid, 4242u);
  EXPECT_EQ(info.st_gid, 4343u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(ReplaceFileTest, OnlyARegularFileIsReplaced) {
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  ASSERT_EQ(mkdir("folder", 0755), 0);
  ASSERT_EQ(symlink("pipe", "link"), 0);
  std::vector<std::string> names = {"pipe", "folder", "link"};
  // A device of our own, never one of the host's.
  if (mknod("zero", S_IFCHR | 0644, makedev(1, 5)) == 0) names.push_back("zero");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    mode_t type = InfoOf(name).st_mode & S_IFMT;
    EXPECT_EQ(Replace(name, "text"), platform::kDosAccessDenied);
    EXPECT_EQ(InfoOf(name).st_mode & S_IFMT, type);
  }
  EXPECT_EQ(InfoOf("pipe").st_mode & S_IFMT, static_cast<mode_t>(S_IFIFO));
}

}  // namespace
