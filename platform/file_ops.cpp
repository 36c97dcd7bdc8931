// Erasing, renaming and folders by name, with the refusals of DOS: a
// read-only file cannot be erased, a rename never replaces an existing file,
// and the current folder cannot be removed.
#include "platform/file_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/dos_error.h"
#include "platform/dos_name.h"
#include "platform/host_file.h"
#include "platform/io_result.h"

namespace platform {

namespace {

int Tested(int code) {
  SetIOResult(code);
  return IOResult();
}

// A file nobody may write to is what DOS called read-only.
bool IsReadOnly(const struct stat& info) {
  return S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0;
}

int EraseHostFile(const std::string& hostPath) {
  struct stat info;
  if (lstat(hostPath.c_str(), &info) != 0) return PathFailureCode(errno, hostPath);
  if (S_ISDIR(info.st_mode) || IsReadOnly(info)) return kDosAccessDenied;
  return unlink(hostPath.c_str()) == 0 ? kDosOk : PathFailureCode(errno, hostPath);
}

// rename() would silently replace an existing file, which DOS refuses.
int RenameHostFile(const std::string& oldPath, const std::string& newPath) {
  struct stat info;
  if (lstat(oldPath.c_str(), &info) != 0) return PathFailureCode(errno, oldPath);
  int result = renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE);
  if (result != 0 && errno == EINVAL) {  // a file system without the flag
    if (lstat(newPath.c_str(), &info) == 0) return kDosAccessDenied;
    result = rename(oldPath.c_str(), newPath.c_str());
  }
  if (result == 0) return kDosOk;
  return errno == ENOENT ? kDosPathNotFound : DosErrorFromErrno(errno);
}

bool IsCurrentFolder(const std::string& hostPath) {
  char target[PATH_MAX];
  char current[PATH_MAX];
  return realpath(hostPath.c_str(), target) != nullptr && getcwd(current, sizeof current) != nullptr &&
         std::string(target) == current;
}

}  // namespace

int EraseFile(const std::string& dosName) {
  if (PendingIOResult() != 0) return IOResult();
  return Tested(EraseHostFile(HostPath(dosName)));
}

int RenameFile(const std::string& oldDosName, const std::string& newDosName) {
  if (PendingIOResult() != 0) return IOResult();
  return Tested(RenameHostFile(HostPath(oldDosName), HostPath(newDosName)));
}

int MakeFolder(const std::string& dosName) {
  if (PendingIOResult() != 0) return IOResult();
  std::string hostPath = HostPath(dosName);
  if (mkdir(hostPath.c_str(), 0777) == 0) return kDosOk;
  return Tested(PathFailureCode(errno, hostPath));
}

int RemoveFolder(const std::string& dosName) {
  if (PendingIOResult() != 0) return IOResult();
  std::string hostPath = HostPath(dosName);
  if (IsCurrentFolder(hostPath)) return Tested(kDosCannotRemoveCurrentFolder);
  if (rmdir(hostPath.c_str()) == 0) return kDosOk;
  // DOS names a folder that is not there a path, not a file, that is missing.
  if (errno == ENOENT) return Tested(kDosPathNotFound);
  return Tested(errno == EINVAL ? kDosCannotRemoveCurrentFolder : DosErrorFromErrno(errno));
}

bool RenameFileByName(const std::string& oldName, const std::string& newName) {
  return RenameHostFile(HostPath(oldName), HostPath(newName)) == kDosOk;
}

int DeleteFileByName(const std::string& name) { return EraseHostFile(HostPath(name)); }

bool IsOtherThanRegularFile(const std::string& dosName) {
  struct stat info;
  return stat(HostPath(dosName).c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

int64_t FileSizeInBytes(const std::string& dosName) {
  struct stat info;
  if (stat(HostPath(dosName).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return -1;
  return info.st_size;
}

// Nothing can be promised when the file system does not answer.
int64_t DiskFree() {
  struct statvfs info;
  if (statvfs(".", &info) != 0) return 0;
  return static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
}

}  // namespace platform
