// Replacing a file by a new one in a single step. The new file is complete
// and on the disk before the rename, and the rename is on the disk before
// the caller goes on, so after a crash either the old or the new content is
// there under the target's name.
//
// The file replaced is the one the target's name leads to: a symlink is
// followed to its end and stays a link, and the new file is made in the
// folder of the real file. A file with several hard links cannot be renamed
// over without splitting it from its other names, so the complete new
// content is copied into it instead.
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_name.h"
#include "platform/file_ops.h"
#include "platform/host_file.h"
#include "platform/io_result.h"
#include "platform/run_temporary.h"

namespace platform {

namespace {

constexpr int kMostLinksFollowed = 40;  // as the kernel's own limit
constexpr size_t kCopyChunk = 64 * 1024;

// Where a chain of symlinks ends (a file that need not exist yet). A
// relative link is read from the folder of the link itself.
std::string FollowLinks(std::string path) {
  for (int i = 0; i < kMostLinksFollowed; ++i) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char target[PATH_MAX];
    ssize_t length = readlink(path.c_str(), target, sizeof target);
    if (length <= 0) return path;
    std::string link(target, length);
    path = link[0] == '/' ? link : FolderOf(path) + link;
  }
  return path;
}

// The new file takes the target's owner (where this run may give it) and
// permissions, so replacing a file does not change who may read it.
void TakeOwnerAndMode(int fd, const struct stat& target) {
  struct stat own;
  if (fstat(fd, &own) == 0 && (own.st_uid != target.st_uid || own.st_gid != target.st_gid)) {
    if (fchown(fd, target.st_uid, target.st_gid) != 0) {
      [[maybe_unused]] int ignored = fchown(fd, static_cast<uid_t>(-1), target.st_gid);
    }
  }
  fchmod(fd, target.st_mode & 07777);  // after the owner: a chown clears set-id bits
}

int PrepareNewFile(const std::string& newHostPath, const struct stat* target) {
  int fd;
  int code = OpenHostFile(newHostPath, O_RDONLY, &fd);
  if (code != kDosOk) return code;
  if (target != nullptr) TakeOwnerAndMode(fd, *target);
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

int CopyRange(int from, int to, off_t begin, off_t end) {
  std::vector<char> chunk(kCopyChunk);
  for (off_t at = begin; at < end;) {
    size_t want = static_cast<size_t>(std::min<off_t>(end - at, chunk.size()));
    ssize_t got = ReadFullyAt(from, chunk.data(), want, at);
    if (got < 0) return ReadFailureCode(errno);
    if (got == 0) return kDosReadError;  // the new file shrank under us
    if (!WriteFullyAt(to, chunk.data(), got, at)) return WriteFailureCode(errno);
    at += got;
  }
  return kDosOk;
}

// The part beyond the old end goes first: only there can a full disk or a
// file-size limit stop the copy, and the old text is still whole then.
int CopyContent(int from, int to) {
  struct stat newInfo, oldInfo;
  if (fstat(from, &newInfo) != 0 || fstat(to, &oldInfo) != 0) return ReadFailureCode(errno);
  off_t newSize = newInfo.st_size, oldSize = oldInfo.st_size;
  if (newSize > oldSize) {
    int code = CopyRange(from, to, oldSize, newSize);
    if (code != kDosOk) {
      [[maybe_unused]] int ignored = ftruncate(to, oldSize);
      return code;
    }
  }
  int code = CopyRange(from, to, 0, std::min(oldSize, newSize));
  if (code != kDosOk) return code;
  if (ftruncate(to, newSize) != 0 || fsync(to) != 0) return WriteFailureCode(errno);
  return kDosOk;
}

// The new content goes into the existing file, which keeps its inode and so
// every name, its owner and its permissions; the new file is removed.
int CopyIntoTarget(const std::string& newHostPath, const std::string& target) {
  int from, to;
  int code = OpenHostFile(newHostPath, O_RDONLY, &from);
  if (code != kDosOk) return code;
  code = OpenHostFile(target, O_WRONLY, &to);
  if (code != kDosOk) {
    ::close(from);
    return code;
  }
  code = CopyContent(from, to);
  ::close(from);
  if (::close(to) != 0 && errno != EINTR && code == kDosOk) code = WriteFailureCode(errno);
  if (code == kDosOk) ::unlink(newHostPath.c_str());
  return code;
}

// DOS replaced a file by erasing it first, which a read-only file refuses;
// a device, a pipe or a folder is never replaced by a file.
int ReplaceHostFile(const std::string& newHostPath, const std::string& targetPath) {
  std::string target = FollowLinks(targetPath);
  struct stat info;
  bool exists = stat(target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return PathFailureCode(errno, target);
  if (exists && (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) == 0)) return kDosAccessDenied;
  if (exists && info.st_nlink > 1) return CopyIntoTarget(newHostPath, target);
  int code = PrepareNewFile(newHostPath, exists ? &info : nullptr);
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
  return ReserveRunTemporary(FolderOf(FollowLinks(HostPath(targetDosName))), baseName);
}

}  // namespace platform
