/*
 * Feeds lines to a LineWriter through a swappable write function and reads the bytes back from a
 * memory-backed file. One test compares those bytes across buffer sizes and write functions; the
 * other makes writing fail and checks that the error sticks.
 */
#include "sorter/line_writer.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace sorter {
namespace {

// Rewinds first, since the writes left the file offset at the end, where a read returns nothing.
std::string Contents(int fd) {
  std::string bytes;
  char buffer[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  return bytes;
}

// Takes one byte per call, as a slow pipe or a signal-interrupted write may.
ssize_t OneByteWrite(int fd, const void* data, size_t) { return ::write(fd, data, 1); }

ssize_t FullDiskWrite(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}

TEST(SorterLineWriter, EndsEveryLineWithCrLfAcrossBufferSizes) {
  // Sizes 1 and 3 cannot hold even "first" with its CR LF, 7 bytes; 65536 holds the whole output,
  // 7 + 2 + 302 = 311 bytes.
  for (size_t bufferSize : {1, 3, 8, 65536}) {
    for (WriteFn write : {WriteFn(::write), WriteFn(OneByteWrite)}) {
      int fd = ::memfd_create("out", 0);
      LineWriter out(fd, write, bufferSize);
      std::string longLine(300, 'L');
      EXPECT_TRUE(out.Append("first"));
      EXPECT_TRUE(out.Append(""));
      EXPECT_TRUE(out.Append(longLine));
      EXPECT_TRUE(out.Flush());
      EXPECT_EQ(Contents(fd), "first\r\n\r\n" + longLine + "\r\n") << bufferSize;
      ::close(fd);
    }
  }
}

TEST(SorterLineWriter, AFailedWriteIsReportedAndStaysReported) {
  // FullDiskWrite ignores its arguments, so no open descriptor is needed.
  LineWriter out(-1, FullDiskWrite, 16);
  out.Append("fits in the buffer");  // may or may not have reached the file yet
  EXPECT_FALSE(out.Flush());
  EXPECT_FALSE(out.Append("x"));
  EXPECT_FALSE(out.Flush());
  EXPECT_TRUE(out.Failed());
}

}  // namespace
}  // namespace sorter
