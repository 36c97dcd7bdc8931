// The file layer never writes to anything but a regular file: a device, a
// FIFO or a folder under a name the program writes is refused before the
// first byte, whichever way the file is opened for writing. And its writes
// put every byte where they were asked to, or fail.
#include "platform/host_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

#include "platform/dos_error.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "tests/support/test_folder.h"

namespace {

using testing_support::TestFolder;

TEST(HostFileTest, WritingIsRefusedToAnythingButARegularFile) {
  TestFolder folder;
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  ASSERT_EQ(mkdir("folder", 0755), 0);
  ASSERT_EQ(symlink("pipe", "link"), 0);
  std::vector<std::string> names = {"pipe", "folder", "link"};
  // A device of our own, never one of the host's.
  if (mknod("zero", S_IFCHR | 0644, makedev(1, 5)) == 0) names.push_back("zero");

  const std::pair<const char*, std::function<int(const std::string&)>> opens[] = {
      {"text rewrite", [](const std::string& name) { platform::TextFile f; f.Assign(name); return f.Rewrite(); }},
      {"text append", [](const std::string& name) { platform::TextFile f; f.Assign(name); return f.Append(); }},
      {"record rewrite", [](const std::string& name) { platform::RecordFile f; f.Assign(name); return f.Rewrite(77); }},
      {"record read-write", [](const std::string& name) {
         platform::RecordFile f;
         f.Assign(name);
         return f.Reset(77, platform::OpenMode::ReadWrite);
       }},
  };
  for (const std::string& name : names) {
    for (const auto& [how, open] : opens) {
      EXPECT_EQ(open(name), platform::kDosAccessDenied) << name << ", " << how;
      platform::IOResult();
    }
  }
  // Reading stays open to pipes: outside text may come from one.
  platform::RecordFile reader;
  reader.Assign("pipe");
  EXPECT_EQ(reader.Reset(1, platform::OpenMode::ReadOnly), 0);
  EXPECT_EQ(reader.Close(), 0);
}

// A write at an offset leaves the file position alone; a write without one
// goes at the position and moves it on.
TEST(HostFileTest, WritesGoAtTheirOffsetOrAtThePosition) {
  TestFolder folder;
  folder.WriteFile("DATA", "0123456789");
  int fd = open("DATA", O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(lseek(fd, 2, SEEK_SET), 2);
  EXPECT_TRUE(platform::WriteFullyAt(fd, "ab", 2, 6));
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 2);
  EXPECT_TRUE(platform::WriteFully(fd, "xyz", 3));
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 5);
  EXPECT_TRUE(platform::WriteFullyAt(fd, "END", 3, 12));
  close(fd);
  EXPECT_EQ(folder.ReadFile("DATA"), std::string("01xyz5ab89\0\0END", 15));

  fd = open("DATA", O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(platform::WriteFully(fd, "x", 1));
  EXPECT_EQ(errno, EBADF);
  EXPECT_FALSE(platform::WriteFullyAt(fd, "x", 1, 0));
  EXPECT_EQ(errno, EBADF);
  close(fd);
}

}  // namespace
