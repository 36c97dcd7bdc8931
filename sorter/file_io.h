// Plain POSIX file access for the sorter. The sorter links nothing of the
// main program, so it keeps its own small layer: descriptors owned by a
// handle, and the read and write calls behind hooks so that a test can make
// one chosen file fail.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace sorter {

using ReadFn = ssize_t (*)(int fd, void* buffer, size_t count);
using WriteFn = ssize_t (*)(int fd, const void* buffer, size_t count);

struct FileIo {
  ReadFn read;
  WriteFn write;
};

// The host's own read and write.
FileIo SystemIo();

// Owns one open descriptor and closes it when it goes.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int fd() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes now; false when the close reported an error, which for a file
  // that was written means its data may not have reached the disk.
  bool Close();

 private:
  int fd_ = -1;
};

FileHandle OpenForReading(const std::string& name);
// Creates name, or empties it when it exists.
FileHandle CreateForWriting(const std::string& name);
// Creates name only when nothing of that name exists yet.
FileHandle CreateNew(const std::string& name);

bool IsRegularFile(const std::string& name);
bool RenameFile(const std::string& from, const std::string& to);
void RemoveFile(const std::string& name);  // a failure is of no interest

}  // namespace sorter
