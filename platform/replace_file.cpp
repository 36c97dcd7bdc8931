// Replacing a file by a new one in a single step. The new file is complete
// and on the disk before the rename, and the rename is on the disk before
// the caller goes on, so after a crash either the old or the new content is
// there under the target's name.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_error.h"
#include "platform/dos_name.h"
#include "platform/file_ops.h"
#include "platform/host_file.h"
#include "platform/io_result.h"
#include "platform/run_temporary.h"

namespace platform {

namespace {

// Flushes the new file and gives it the target's permissions, so replacing
// a file does not change who may read it.
int PrepareNewFile(const std::string& newHostPath, const std::string& target) {
  int fd;
  int code = OpenHostFile(newHostPath, O_RDONLY, &fd);
  if (code != kDosOk) return code;
  struct stat info;
  if (stat(target.c_str(), &info) == 0) fchmod(fd, info.st_mode & 07777);
  if (fsync(fd) != 0 && errno != EINVAL) code = WriteFailureCode(errno);
  ::close(fd);
  return code;
}

void SyncFolderOf(const std::string& hostPath) {
  std::string folder = FolderOf(hostPath);
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

// DOS replaced a file by erasing it first, which a read-only file refuses.
int ReplaceHostFile(const std::string& newHostPath, const std::string& target) {
  struct stat info;
  if (stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) {
    return kDosAccessDenied;
  }
  int code = PrepareNewFile(newHostPath, target);
  if (code != kDosOk) return code;
  if (rename(newHostPath.c_str(), target.c_str()) != 0) return PathFailureCode(errno, target);
  SyncFolderOf(target);
  return kDosOk;
}

}  // namespace

// A failure still pending (a write to the new file that went wrong, say)
// stops the replacement: the old file must not give way to a broken one.
int ReplaceFile(const std::string& newHostPath, const std::string& targetDosName) {
  if (PendingIOResult() != 0) return IOResult();
  SetIOResult(ReplaceHostFile(newHostPath, HostPath(targetDosName)));
  if (PendingIOResult() == 0) NoteRunTemporaryMoved(newHostPath);
  return IOResult();
}

std::string TempPathBeside(const std::string& targetDosName, const std::string& baseName) {
  return ReserveRunTemporary(FolderOf(HostPath(targetDosName)), baseName);
}

}  // namespace platform
