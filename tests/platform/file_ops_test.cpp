/*
 * Runs the DOS-style file functions against real files and checks both the code they return and
 * what is left on disk. The tests create files in one spelling and ask for them in another, with
 * capitals and backslashes, so that name lookup is tested along with each operation. Plain system
 * calls and the fixture's folder work on the same relative names. A pending I/O failure is shared
 * state that can stop an operation before it starts, which the last test uses.
 */
#include "platform/file_ops.h"
#include "platform/run_temporary.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/dos_error.h"
#include "platform/io_result.h"
#include "tests/support/run_fixture.h"
#include "tests/support/test_folder.h"

namespace {

using testing_support::TestFolder;
using Names = std::vector<std::string>;

class FileOpsTest : public testing_support::RunTest {
 protected:
  TestFolder folder_;
};

// FindFiles is compared without regard to its order. Sorting is by byte value, so the expected
// lists put ".hidden.tln" first and capitals before small letters.
Names Sorted(Names names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Keeps only the permission bits and drops the file type. The name goes to stat unchanged, so it
// must exist in exactly this spelling.
int ModeOf(const std::string& name) {
  struct stat info;
  stat(name.c_str(), &info);
  return info.st_mode & 0777;
}

TEST(WildcardTest, MatchesLikeDos) {
  // The rows hold the DOS rules that differ from a plain glob: "*.*" also takes a name without a
  // dot, "TAGS.*" takes "tags", and "*." takes only names without an extension. A pattern must
  // cover the whole name, so "LORVTMP.?" takes one character after the dot and not the two of
  // "lorvtmp.12".
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.TLN", "cat_food.tln", true},  {"*.TLN", "CAT.TLN.BAK", false},
      {"*.*", "README", true},          {"*.*", "a.b", true},
      {"*", "a.b", true},               {"TAGS.*", "tags", true},
      {"*.", "README", true},           {"*.", "tags.tln", false},
      {"LORVTMP.?", "lorvtmp.1", true}, {"LORVTMP.?", "lorvtmp.12", false},
      {"?AT*.T?N", "cat_food.tln", true}, {"A*B*C", "aXXbYYc", true},
      {"A*B*C", "aXXbYY", false},       {"", "x", false},
      {"*.tln", "x.TLN", true},         {"\x84*", "\x8e", false},  // only ASCII letters fold
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

TEST_F(FileOpsTest, FindFilesFollowsTheMask) {
  for (const char* name : {"Cat_Food.tln", "notes.TLN", "README", ".hidden.tln", "Sub/inner.tln"}) {
    // The folder must be there before "Sub/inner.tln" is written. On later rounds the call fails
    // because it exists, which does no harm.
    mkdir("Sub", 0755);
    folder_.WriteFile(name, "x");
  }
  // Matches the mask by name, so only the attribute decides whether it is listed.
  mkdir("Folder.tln", 0755);
  mkfifo("pipe.tln", 0644);  // never listed: opening it would wait
  using platform::kAttrDirectory;
  using platform::kAttrHidden;
  // Files are listed in their spelling on disk, though the mask is in capitals. With attribute 0,
  // dot files and folders stay out; each attribute below adds its own kind to the ordinary files.
  EXPECT_EQ(Sorted(platform::FindFiles("*.TLN", 0)), (Names{"Cat_Food.tln", "notes.TLN"}));
  EXPECT_EQ(Sorted(platform::FindFiles("*.TLN", kAttrHidden)),
            (Names{".hidden.tln", "Cat_Food.tln", "notes.TLN"}));
  EXPECT_EQ(Sorted(platform::FindFiles("*.TLN", kAttrDirectory)),
            (Names{"Cat_Food.tln", "Folder.tln", "notes.TLN"}));
  // The folder part of the mask is looked up without regard to case, and the results are bare
  // names without it.
  EXPECT_EQ(platform::FindFiles("SUB\\*.*", 0), Names{"inner.tln"});
  std::string here = std::filesystem::current_path().string();
  // A drive letter in front of a host path is accepted, even with slashes and backslashes mixed.
  EXPECT_EQ(platform::FindFiles("C:" + here + "\\sub\\INNER.TLN", 0), Names{"inner.tln"});
  // A missing folder gives an empty list.
  EXPECT_EQ(platform::FindFiles("NOPE\\*.*", 0), Names{});
}

TEST_F(FileOpsTest, EraseRefusesWhatDosRefuses) {
  folder_.WriteFile("gone.tln", "x");
  folder_.WriteFile("LOCKED.TLN", "x");
  // POSIX lets a read-only file be deleted when its folder is writable, so the refusal expected
  // below has to come from EraseFile itself.
  chmod("LOCKED.TLN", 0444);
  mkdir("FOLDER", 0755);
  EXPECT_EQ(platform::EraseFile("GONE.TLN"), 0);
  EXPECT_FALSE(folder_.Exists("gone.tln"));
  // A missing file and a missing folder on the way to it have different codes.
  EXPECT_EQ(platform::EraseFile("GONE.TLN"), platform::kDosFileNotFound);
  EXPECT_EQ(platform::EraseFile("NOPE\\GONE.TLN"), platform::kDosPathNotFound);
  EXPECT_EQ(platform::EraseFile("LOCKED.TLN"), platform::kDosAccessDenied);
  EXPECT_EQ(platform::EraseFile("FOLDER"), platform::kDosAccessDenied);
  EXPECT_TRUE(folder_.Exists("LOCKED.TLN"));
}

TEST_F(FileOpsTest, RenameNeverReplacesAFile) {
  folder_.WriteFile("lorvane.ovr", "sorter");
  folder_.WriteFile("TAKEN.EXE", "other");
  // The POSIX rename would silently replace the target; here the call is refused and the target
  // keeps its content.
  EXPECT_EQ(platform::RenameFile("LORVANE.OVR", "TAKEN.EXE"), platform::kDosAccessDenied);
  EXPECT_EQ(folder_.ReadFile("TAKEN.EXE"), "other");
  EXPECT_EQ(platform::RenameFile("LORVANE.OVR", "ORDANEX.EXE"), 0);
  EXPECT_EQ(folder_.ReadFile("ORDANEX.EXE"), "sorter");
  // The source moved away in the call before, so it is no longer found.
  EXPECT_EQ(platform::RenameFile("LORVANE.OVR", "X.EXE"), platform::kDosFileNotFound);
  EXPECT_EQ(platform::RenameFile("ORDANEX.EXE", "NOPE\\X.EXE"), platform::kDosPathNotFound);
}

TEST_F(FileOpsTest, FoldersAreMadeAndRemoved) {
  EXPECT_EQ(platform::MakeFolder("WORK"), 0);
  // A case-sensitive file system would allow "work" beside "WORK", but under DOS rules they are
  // the same name.
  EXPECT_EQ(platform::MakeFolder("work"), platform::kDosAccessDenied);  // it is there
  EXPECT_EQ(platform::MakeFolder("NOPE\\WORK"), platform::kDosPathNotFound);
  folder_.WriteFile("WORK/RUN.1", "x");
  EXPECT_EQ(platform::RemoveFolder("WORK"), platform::kDosAccessDenied);  // not empty
  EXPECT_EQ(platform::EraseFile("WORK\\RUN.1"), 0);
  EXPECT_EQ(platform::RemoveFolder("."), platform::kDosCannotRemoveCurrentFolder);
  EXPECT_EQ(platform::RemoveFolder("Work"), 0);
  // A folder that is gone is reported as a missing path, where EraseFile reports a missing file.
  EXPECT_EQ(platform::RemoveFolder("WORK"), platform::kDosPathNotFound);
}

TEST_F(FileOpsTest, SizesAndFreeSpace) {
  folder_.WriteFile("ten.txt", "0123456789");
  mkdir("FOLDER", 0755);
  // The result is a count of bytes; -1 stands for both a missing name and a folder.
  EXPECT_EQ(platform::FileSizeInBytes("TEN.TXT"), 10);
  EXPECT_EQ(platform::FileSizeInBytes("MISSING.TXT"), -1);
  EXPECT_EQ(platform::FileSizeInBytes("FOLDER"), -1);
  EXPECT_GT(platform::DiskFree(), 0);
}

// The message a reader hands over is "golded.msg"; the program knows it as
// GOLDED.MSG and must put the new text under the old name and permissions.
TEST_F(FileOpsTest, ReplaceKeepsTheRealNameAndMode) {
  mkdir("mail", 0755);
  folder_.WriteFile("mail/golded.msg", "old");
  chmod("mail/golded.msg", 0640);
  // The temporary lands in the target's folder, with that folder in its real spelling, hence
  // "mail/" and not "MAIL/" in the shown name.
  std::string temp = platform::TempPathBeside("MAIL\\GOLDED.MSG", "$$TAG1$$.TMP");
  EXPECT_EQ(platform::ShownTemporaryName(temp), "mail/$$TAG1$$.TMP");
  platform::TextFile file;
  file.Assign(temp);
  ASSERT_EQ(file.Rewrite(), 0);
  file.Write("new");
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(platform::ReplaceFile(temp, "MAIL\\GOLDED.MSG"), 0);
  EXPECT_EQ(folder_.ReadFile("mail/golded.msg"), "new");
  EXPECT_EQ(ModeOf("mail/golded.msg"), 0640);
  EXPECT_FALSE(folder_.Exists(temp));

  // Without a target there is no old name or mode to keep, and the file appears under the name
  // asked for.
  folder_.WriteFile("new.tmp", "fresh");
  EXPECT_EQ(platform::ReplaceFile("new.tmp", "CREATED.TLN"), 0);
  EXPECT_EQ(folder_.ReadFile("CREATED.TLN"), "fresh");
  EXPECT_EQ(platform::ShownTemporaryName(platform::TempPathBeside("BARE.TLN", "T.TMP")), "T.TMP");
}

TEST_F(FileOpsTest, ReplaceRefusesAfterAFailureOrOverAReadOnlyFile) {
  folder_.WriteFile("TAGS.TLN", "old");
  folder_.WriteFile("NEW.TMP", "half");
  // Stands for a write that failed while the temporary was being filled. ReplaceFile hands that
  // code out and leaves both files as they were, so a half-written text never takes the old one's
  // place.
  platform::SetIOResult(platform::kDosWriteError);
  EXPECT_EQ(platform::ReplaceFile("NEW.TMP", "TAGS.TLN"), platform::kDosWriteError);
  EXPECT_EQ(folder_.ReadFile("TAGS.TLN"), "old");
  EXPECT_TRUE(folder_.Exists("NEW.TMP"));

  // The pending code was taken by the call above, so this refusal comes from the target's own
  // mode.
  chmod("TAGS.TLN", 0444);
  EXPECT_EQ(platform::ReplaceFile("NEW.TMP", "TAGS.TLN"), platform::kDosAccessDenied);
  EXPECT_EQ(folder_.ReadFile("TAGS.TLN"), "old");
  EXPECT_EQ(platform::ReplaceFile("MISSING.TMP", "OTHER.TLN"), platform::kDosFileNotFound);
}

}  // namespace
