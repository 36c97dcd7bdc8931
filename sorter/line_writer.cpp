#include "sorter/line_writer.h"

#include <cerrno>
#include <cstring>

namespace sorter {

LineWriter::LineWriter(int fd, WriteFn write, size_t bufferSize)
    : fd_(fd), write_(write), capacity_(bufferSize), buffer_(new char[bufferSize]) {}

void LineWriter::WriteAll(const char* from, size_t count) {
  while (count > 0 && !failed_) {
    ssize_t done = write_(fd_, from, count);
    if (done < 0 && errno == EINTR) continue;
    // A write that takes nothing would loop for ever; it counts as failed.
    if (done <= 0) {
      failed_ = true;
      return;
    }
    from += done;
    count -= static_cast<size_t>(done);
  }
}

bool LineWriter::Flush() {
  WriteAll(buffer_.get(), size_);
  size_ = 0;
  return !failed_;
}

// The buffer is full, or the line does not fit in it at all.
bool LineWriter::AppendSlow(std::string_view line) {
  Flush();
  if (line.size() + 2 <= capacity_) return Append(line);
  WriteAll(line.data(), line.size());
  WriteAll("\r\n", 2);
  return !failed_;
}

}  // namespace sorter
