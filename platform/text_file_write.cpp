// Writing text files: lines gather in a buffer that goes to the file when it
// is full and at Close; a failure stays pending until Close reports it.
#include <cerrno>

#include "platform/dos_error.h"
#include "platform/host_file.h"
#include "platform/io_result.h"
#include "platform/text_file.h"

namespace platform {

namespace {
constexpr size_t kBufferBytes = 64 * 1024;
}  // namespace

// After a failure the buffered text is dropped: the file is already wrong,
// and retrying every later write would only repeat the failure.
void TextFile::FlushOut() {
  if (buffer_.empty()) return;
  if (!WriteFully(fd_, buffer_.data(), buffer_.size())) SetIOResult(WriteFailureCode(errno));
  buffer_.clear();
}

void TextFile::Write(std::string_view text) {
  if (Skip()) return;
  if (fd_ < 0) {
    SetIOResult(kDosFileNotOpen);
    return;
  }
  if (!writing_) {
    SetIOResult(kDosNotOpenForOutput);
    return;
  }
  buffer_.insert(buffer_.end(), text.begin(), text.end());
  if (buffer_.size() >= kBufferBytes) FlushOut();
}

std::string_view LineEndBytes(LineEnd lineEnd) {
  switch (lineEnd) {
    case LineEnd::Lf:
      return "\n";
    case LineEnd::Cr:
      return "\r";
    case LineEnd::CrLf:
      break;
  }
  return "\r\n";
}

void TextFile::WriteLine(std::string_view text) {
  Write(text);
  Write(LineEndBytes(lineEnd_));
}

}  // namespace platform
