#include "platform/host_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/dos_error.h"
#include "platform/dos_name.h"
#include "platform/run_temporary.h"

namespace platform {

namespace {

// A file-size limit must turn into a write error (101), not end the process.
// Every program that opens a file links this file, so the setting is made
// before the first write.
[[maybe_unused]] const bool kFileSizeSignalIgnored = [] {
  signal(SIGXFSZ, SIG_IGN);
  return true;
}();

// O_NONBLOCK keeps the open of a FIFO without a peer from hanging; it is
// cleared again once the file is open.
int OpenWithoutWaiting(const std::string& hostPath, int flags) {
  int fd;
  do {
    fd = ::open(hostPath.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::string HostPathToOpen(const std::string& name) {
  return IsRunTemporary(name) ? name : HostPath(name);
}

namespace {

// A folder is never opened as a file; a device or a pipe is never written
// as one (a message, a database or an export file named /dev/sda).
bool Refused(const struct stat& info, int flags) {
  bool writes = (flags & O_ACCMODE) != O_RDONLY;
  return S_ISDIR(info.st_mode) || (writes && !S_ISREG(info.st_mode));
}

}  // namespace

int OpenHostFile(const std::string& hostPath, int flags, int* fd) {
  if (IsRunTemporary(hostPath)) return OpenRunTemporary(hostPath, flags, fd);
  // Looked at before the open as well, since opening some devices acts.
  struct stat info;
  if (stat(hostPath.c_str(), &info) == 0 && Refused(info, flags)) return kDosAccessDenied;
  int opened = OpenWithoutWaiting(hostPath, flags);
  if (opened < 0) return PathFailureCode(errno, hostPath);
  if (fstat(opened, &info) == 0 && Refused(info, flags)) {
    ::close(opened);
    return kDosAccessDenied;
  }
  *fd = opened;
  return kDosOk;
}

ssize_t ReadFullyAt(int fd, void* data, size_t size, int64_t offset) {
  size_t done = 0;
  while (done < size) {
    ssize_t got = pread(fd, static_cast<char*>(data) + done, size - done, offset + done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += got;
  }
  return done;
}

ssize_t ReadSome(int fd, void* data, size_t size) {
  ssize_t got;
  do {
    got = ::read(fd, data, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

namespace {

// Writes all bytes at offset, or at the file position when there is none.
bool WriteAll(int fd, const void* data, size_t size, std::optional<int64_t> offset) {
  const char* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t put = offset ? pwrite(fd, bytes + done, size - done, *offset + done)
                         : ::write(fd, bytes + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    if (put == 0) {
      errno = ENOSPC;
      return false;
    }
    done += put;
  }
  return true;
}

}  // namespace

bool WriteFullyAt(int fd, const void* data, size_t size, int64_t offset) {
  return WriteAll(fd, data, size, offset);
}

bool WriteFully(int fd, const void* data, size_t size) {
  return WriteAll(fd, data, size, std::nullopt);
}

int ReadFailureCode(int hostErrno) {
  if (hostErrno == EBADF) return kDosNotOpenForInput;
  if (hostErrno == EIO || hostErrno == EINVAL || hostErrno == EOVERFLOW) return kDosReadError;
  return DosErrorFromErrno(hostErrno);
}

int WriteFailureCode(int hostErrno) {
  if (hostErrno == EBADF) return kDosNotOpenForOutput;
  if (hostErrno == EIO || hostErrno == EINVAL) return kDosWriteError;
  return DosErrorFromErrno(hostErrno);
}

int PathFailureCode(int hostErrno, const std::string& hostPath) {
  if (hostErrno != ENOENT) return DosErrorFromErrno(hostErrno);
  std::string folder = FolderOf(hostPath);
  struct stat info;
  if (!folder.empty() && (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) {
    return kDosPathNotFound;
  }
  return kDosFileNotFound;
}

std::string FolderOf(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? std::string() : hostPath.substr(0, slash + 1);
}

}  // namespace platform
