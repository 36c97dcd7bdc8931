// Reads text lines from a descriptor through one large buffer. A line ends at
// a CR, a CR LF or a LF alone; a Ctrl-Z ends the file wherever it stands. At
// most kMaxLine characters of a line are kept and the rest of it is skipped.
// A last line without a line end still counts as a line.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "sorter/file_io.h"

namespace sorter {

inline constexpr size_t kMaxLine = 255;

enum class ReadStatus { kLine, kEnd, kError };

class LineReader {
 public:
  // REQUIRES: bufferSize > 0.
  LineReader(int fd, ReadFn read, size_t bufferSize);

  // The next line without its line end. The text lives in the reader and
  // stays valid until the next call; the reader may be moved meanwhile.
  // After kEnd or kError every further call gives the same answer.
  ReadStatus Next(std::string_view& line);

 private:
  bool Refill();  // false at the end of the file or after a read error
  bool SkipPendingLineFeed();
  ReadStatus TakeLine(const char* stop, std::string_view& line);
  void Spill(const char* from, const char* to);

  int fd_;
  ReadFn read_;
  size_t capacity_;
  // The read buffer, followed by room for a line that straddles a refill.
  std::unique_ptr<char[]> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  size_t spilled_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
  bool skipLineFeed_ = false;
};

// The first CR, LF or Ctrl-Z in [from, to), or to when there is none.
const char* FindLineStop(const char* from, const char* to);

}  // namespace sorter
