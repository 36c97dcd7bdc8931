// Opening and closing text files. A text file is either read through a
// buffer or written through one; which, is fixed by the open.
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos_error.h"
#include "platform/dos_name.h"
#include "platform/host_file.h"
#include "platform/io_result.h"
#include "platform/line_breaks.h"

namespace platform {

namespace {

constexpr size_t kBufferBytes = 64 * 1024;
constexpr size_t kCtrlZWindow = 128;

int Fail(int code) {
  SetIOResult(code);
  return IOResult();
}

// Editors of the DOS world closed a text with Ctrl-Z; appended lines must
// follow the text, not the marker, so the file is cut at the first Ctrl-Z
// among its last bytes.
int CutAtClosingCtrlZ(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0) return ReadFailureCode(errno);
  if (!S_ISREG(info.st_mode) || info.st_size == 0) return kDosOk;
  int64_t tail = std::min<int64_t>(kCtrlZWindow, info.st_size);
  char bytes[kCtrlZWindow];
  ssize_t got = ReadFullyAt(fd, bytes, tail, info.st_size - tail);
  if (got < 0) return ReadFailureCode(errno);
  const void* mark = std::memchr(bytes, kCtrlZ, got);
  if (mark == nullptr) return kDosOk;
  off_t cut = info.st_size - tail + (static_cast<const char*>(mark) - bytes);
  return ftruncate(fd, cut) == 0 ? kDosOk : WriteFailureCode(errno);
}

}  // namespace

TextFile::~TextFile() {
  if (fd_ < 0) return;
  // A file dropped without Close still gets its lines; there is nobody left
  // to tell about a failure.
  if (writing_ && !buffer_.empty()) WriteFully(fd_, buffer_.data(), buffer_.size());
  ::close(fd_);
}

void TextFile::Assign(const std::string& dosName) { name_ = dosName; }

bool TextFile::Skip() const { return PendingIOResult() != 0; }

int TextFile::Reset() {
  if (Skip()) return IOResult();
  int code = fd_ >= 0 ? Close() : kDosOk;
  if (code != kDosOk) return code;
  hostName_ = HostPathToOpen(name_);
  code = OpenHostFile(hostName_, O_RDONLY, &fd_);
  if (code != kDosOk) return Fail(code);
  writing_ = false;
  buffer_.resize(kBufferBytes);
  bufferPos_ = bufferLen_ = 0;
  atEnd_ = false;
  sawLineEnd_ = false;
  firstLineEnd_ = LineEnd::CrLf;
  atFirstLine_ = true;
  return kDosOk;
}

int TextFile::Rewrite() {
  if (Skip()) return IOResult();
  int code = fd_ >= 0 ? Close() : kDosOk;
  if (code != kDosOk) return code;
  hostName_ = HostPathToOpen(name_);
  code = OpenHostFile(hostName_, O_WRONLY | O_CREAT | O_TRUNC, &fd_);
  if (code != kDosOk) return Fail(code);
  writing_ = true;
  buffer_.clear();
  buffer_.reserve(kBufferBytes);
  return kDosOk;
}

int TextFile::RewriteStandardOutput() {
  if (Skip()) return IOResult();
  int code = fd_ >= 0 ? Close() : kDosOk;
  if (code != kDosOk) return code;
  name_ = "standard output";
  hostName_.clear();
  fd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (fd_ < 0) return Fail(WriteFailureCode(errno));
  writing_ = true;
  lineEnd_ = LineEnd::Lf;
  buffer_.clear();
  buffer_.reserve(kBufferBytes);
  return kDosOk;
}

// Looking for the Ctrl-Z needs read access; a file that may only be written
// is appended to as it stands.
int TextFile::Append() {
  if (Skip()) return IOResult();
  int code = fd_ >= 0 ? Close() : kDosOk;
  if (code != kDosOk) return code;
  hostName_ = HostPathToOpen(name_);
  code = OpenHostFile(hostName_, O_RDWR, &fd_);
  if (code == kDosAccessDenied) code = OpenHostFile(hostName_, O_WRONLY, &fd_);
  else if (code == kDosOk) code = CutAtClosingCtrlZ(fd_);
  if (code == kDosOk && lseek(fd_, 0, SEEK_END) < 0 && errno != ESPIPE) code = WriteFailureCode(errno);
  if (code != kDosOk && fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (code != kDosOk) return Fail(code);
  writing_ = true;
  buffer_.clear();
  buffer_.reserve(kBufferBytes);
  return kDosOk;
}

// Like RecordFile::Close, the handle is given back and what was written is
// flushed even while a failure is pending; the first failure is returned.
int TextFile::Close() {
  if (fd_ < 0) return Fail(kDosFileNotOpen);
  if (writing_) FlushOut();
  if (::close(fd_) != 0 && errno != EINTR) SetIOResult(WriteFailureCode(errno));
  fd_ = -1;
  buffer_.clear();
  bufferPos_ = bufferLen_ = 0;
  return IOResult();
}

}  // namespace platform
