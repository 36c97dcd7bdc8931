/*
 * Checks that a LineReader splits the bytes of a file descriptor into lines, with one call of Next
 * for each line until it returns kEnd or kError. The tests feed it files in memory and choose its
 * buffer size, so refills can fall at awkward places. They can also hand it a read function of
 * their own, which makes a failing read possible.
 */
#include "sorter/line_reader.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace sorter {
namespace {

// A file in memory holding bytes, positioned at its start.
int MemoryFile(const std::string& bytes) {
  int fd = ::memfd_create("lines", 0);
  // Writing leaves the file offset at the end; without the seek back to the start the reader would
  // find nothing to read.
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return -1;
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

struct Reading {
  std::vector<std::string> lines;
  // The status that stopped the reading, so never kLine in a finished Reading.
  ReadStatus last;
};

Reading ReadAll(const std::string& bytes, size_t bufferSize, ReadFn read = ::read) {
  int fd = MemoryFile(bytes);
  LineReader reader(fd, read, bufferSize);
  Reading result;
  // The view does not own its characters, so each line is copied into a string before Next is
  // called again.
  std::string_view line;
  while ((result.last = reader.Next(line)) == ReadStatus::kLine) result.lines.emplace_back(line);
  ::close(fd);
  return result;
}

using Lines = std::vector<std::string>;

// Every case is read with buffers so small that line ends, CR LF pairs and
// long lines fall across refills, and with a large one.
TEST(SorterLineReader, SplitsLinesAtEveryKindOfLineEnd) {
  struct Case {
    std::string bytes;
    Lines expected;
  } cases[] = {
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"one\r\ntwo\nthree\rfour", {"one", "two", "three", "four"}},  // no final line end
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},                                     // LF CR is two line ends
      {"a\r\r\nb", {"a", "", "b"}},
      {"", {}},
      {"\r\n", {""}},
      {"head\x1atail\r\nmore\r\n", {"head"}},                         // Ctrl-Z ends the file
      {"a\r\n\x1a" "b\r\n", {"a"}},
      {"\x1a" "a\r\n", {}},
      {"a\r\x1a", {"a"}},
      {std::string("nul\0inside\r\n", 12), {std::string("nul\0inside", 10)}},
  };
  // With a buffer of 1 each CR LF is split over two refills, so the reader must remember a CR to
  // treat the LF after it as the same line end. In "a\r\r\nb" the first CR ends "a" and the CR LF
  // ends an empty line.
  for (size_t bufferSize : {1, 2, 3, 7, 65536}) {
    for (const Case& c : cases) {
      Reading reading = ReadAll(c.bytes, bufferSize);
      EXPECT_EQ(reading.lines, c.expected) << "buffer " << bufferSize << ": " << c.bytes;
      EXPECT_EQ(reading.last, ReadStatus::kEnd);
    }
  }
}

TEST(SorterLineReader, KeepsTheFirst255CharactersOfALongLine) {
  std::string megabyte(1 << 20, 'x');
  megabyte[0] = 'A';
  // Index 254 is the last character kept: A, 253 x's and B make 255. A cut one place off would
  // lose the B or add an x.
  megabyte[254] = 'B';
  // The sizes lie below, at and just above the 255 kept characters, and far above them.
  for (size_t bufferSize : {100, 255, 256, 65536}) {
    Reading reading = ReadAll(megabyte + "\r\nnext\r\n" + megabyte, bufferSize);
    std::string cut = "A" + std::string(253, 'x') + "B";
    EXPECT_EQ(reading.lines, (Lines{cut, "next", cut})) << bufferSize;
  }
}

ssize_t FailingRead(int, void*, size_t) {
  errno = EIO;
  return -1;
}

TEST(SorterLineReader, ReportsAReadErrorAndKeepsReportingIt) {
  int fd = MemoryFile("a\r\n");
  LineReader reader(fd, FailingRead, 64);
  std::string_view line;
  EXPECT_EQ(reader.Next(line), ReadStatus::kError);
  // A second call must not turn the failure into kEnd, which would make a broken file look
  // complete.
  EXPECT_EQ(reader.Next(line), ReadStatus::kError);
  ::close(fd);
}

TEST(SorterLineReader, FindLineStopFindsTheFirstStopAtAnyOffset) {
  for (size_t length = 0; length < 40; ++length) {
    for (char stop : {'\r', '\n', '\x1a'}) {
      std::string text(length, 'a');
      text += stop;
      // The CRs behind the first stop catch a search that reports a later one when it examines
      // several bytes at once.
      text += std::string(20, '\r');
      EXPECT_EQ(FindLineStop(text.data(), text.data() + text.size()) - text.data(),
                static_cast<ptrdiff_t>(length));
    }
    // 0x0b lies between LF (0x0a) and CR (0x0d), so a search testing for a range would stop at it
    // wrongly. Without a stop the end pointer is returned, for empty text too.
    std::string none(length, '\x0b');
    EXPECT_EQ(FindLineStop(none.data(), none.data() + none.size()), none.data() + none.size());
  }
}

}  // namespace
}  // namespace sorter
