/*
 * Follows a file failure from host errno to DOS code to message text, first through the two
 * lookups alone, then through a RecordFile working on real files in a test folder. Reset hands its
 * code back directly, while a failed Read or Write is picked up from the Close that follows. Zero
 * means success.
 */
#include "platform/dos_error.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/io_result.h"
#include "platform/record_file.h"
#include "tests/support/test_folder.h"

namespace {

using platform::OpenMode;
using platform::RecordFile;
using testing_support::TestFolder;

TEST(DosErrorTest, MapsHostErrorsToDosCodes) {
  // Several host errors share one code, as ENOSPC, EFBIG and EDQUOT all give 101, so a code can't
  // be turned back into its errno.
  struct Case {
    int hostErrno;
    int dos;
  } cases[] = {
      {ENOENT, 2}, {ENOTDIR, 3},  {EMFILE, 4},  {ENFILE, 4},   {EACCES, 5},   {EPERM, 5},
      {EISDIR, 5}, {EEXIST, 5},   {EBADF, 6},   {ENOMEM, 8},   {EXDEV, 17},   {ENOSPC, 101},
      {EFBIG, 101}, {EDQUOT, 101}, {EROFS, 150}, {EIO, 162},   {EPROTO, 162},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::DosErrorFromErrno(c.hostErrno), c.dos) << c.hostErrno;
}

TEST(DosErrorTest, TextsComeFromTheIoTable) {
  EXPECT_EQ(platform::DosErrorText(5), "File access denied");
  EXPECT_EQ(platform::DosErrorText(8), "Not enough memory");
  EXPECT_EQ(platform::DosErrorText(10), "Invalid environment");
  EXPECT_EQ(platform::DosErrorText(11), "Invalid format");
  EXPECT_EQ(platform::DosErrorText(101), "Disk write error");
  EXPECT_EQ(platform::DosErrorText(155), "Bad drive request");  // the short form
  EXPECT_EQ(platform::DosErrorText(162), "Hardware failure");
  for (int code : {0, 1, 32, 200, 216}) EXPECT_EQ(platform::DosErrorText(code), "") << code;
  for (int code = 0; code < 256; ++code) EXPECT_LE(platform::DosErrorText(code).size(), 31u);
}

// Failures seen while opening, reading and writing carry their context:
// which part of a name is missing, and which way the file is open.
TEST(DosErrorTest, OpenReadAndWriteFailuresSayWhatWentWrong) {
  TestFolder folder;
  folder.WriteFile("DATA.TLN", std::string(77, 'x'));
  // The bare name lands beside DATA.TLN, so the TestFolder has to exist first.
  mkdir("FOLDER", 0755);
  RecordFile file;
  struct Case {
    const char* name;
    int code;
  } opens[] = {{"MISSING.TLN", 2}, {"NOPE\\MISSING.TLN", 3}, {"DATA.TLN\\X.TLN", 3}, {"FOLDER", 5}};
  // A missing file and a missing folder are both ENOENT to the host, which the table alone makes
  // 2; NOPE must still give 3.
  for (const Case& c : opens) {
    file.Assign(c.name);
    EXPECT_EQ(file.Reset(77, OpenMode::ReadOnly), c.code) << c.name;
  }

  char record[77] = {};
  file.Assign("DATA.TLN");
  ASSERT_EQ(file.Reset(77, OpenMode::ReadOnly), 0);
  file.Write(record);
  EXPECT_EQ(file.Close(), platform::kDosNotOpenForOutput);
  // A result of 0 here also shows that the earlier write failure doesn't outlast its Close.
  ASSERT_EQ(file.Reset(77, OpenMode::WriteOnly), 0);
  file.Read(record);
  EXPECT_EQ(file.Close(), platform::kDosNotOpenForInput);
}

TEST(DosErrorTest, ReadOnlyFileCannotBeOpenedForWriting) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TestFolder folder;
  folder.WriteFile("LOCKED.TLN", "");
  chmod("LOCKED.TLN", 0444);
  RecordFile file;
  file.Assign("LOCKED.TLN");
  // With no mode given, Reset also asks for write access, which 0444 denies.
  EXPECT_EQ(file.Reset(77), platform::kDosAccessDenied);
  EXPECT_EQ(file.Reset(77, OpenMode::ReadOnly), 0);
}

}  // namespace
