// Writes text lines, each followed by CR LF, through one large buffer. The
// first failed write is remembered: later calls do nothing and report it.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "sorter/file_io.h"

namespace sorter {

class LineWriter {
 public:
  // REQUIRES: bufferSize > 0.
  LineWriter(int fd, WriteFn write, size_t bufferSize);

  // false once any write has failed.
  bool Append(std::string_view line) {
    if (size_ + line.size() + 2 > capacity_) return AppendSlow(line);
    char* to = buffer_.get() + size_;
    if (!line.empty()) __builtin_memcpy(to, line.data(), line.size());
    to[line.size()] = '\r';
    to[line.size() + 1] = '\n';
    size_ += line.size() + 2;
    return !failed_;
  }
  // Hands everything buffered to the file; false when a write failed.
  bool Flush();
  bool Failed() const { return failed_; }

 private:
  bool AppendSlow(std::string_view line);
  void WriteAll(const char* from, size_t count);

  int fd_;
  WriteFn write_;
  size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  size_t size_ = 0;
  bool failed_ = false;
};

}  // namespace sorter
