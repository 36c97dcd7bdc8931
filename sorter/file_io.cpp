/*
 * Wraps the POSIX calls so that descriptors have one owner and failures come back as values. A
 * failed open yields a handle holding -1, so callers must test IsOpen before using it.
 */
#include "sorter/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace sorter {

FileIo SystemIo() { return FileIo{::read, ::write}; }

FileHandle::~FileHandle() { Close(); }

FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  // Without this test, moving a handle onto itself would close its descriptor.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool FileHandle::Close() {
  if (fd_ < 0) return true;
  // The field is cleared first, so a second Close or the destructor cannot close a number the
  // system may have reused.
  int result = ::close(std::exchange(fd_, -1));
  return result == 0;
}

FileHandle OpenForReading(const std::string& name) {
  return FileHandle(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
}

FileHandle CreateForWriting(const std::string& name) {
  return FileHandle(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
}

FileHandle CreateNew(const std::string& name) {
  // O_EXCL makes the existence check and the creation one step.
  return FileHandle(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
}

bool IsRegularFile(const std::string& name) {
  struct stat info;
  return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool RenameFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void RemoveFile(const std::string& name) { ::unlink(name.c_str()); }

}  // namespace sorter
