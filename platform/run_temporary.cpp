// The run's temporary files. The table of them is plain data in fixed
// slots, so that the handler of an ending signal can remove the files
// without allocating.
//
// A file is created unnamed in its folder (O_TMPFILE), locked, and only then
// linked under its name, which fails when anything at all stands there: no
// other run ever sees it unlocked. Where the file system cannot do that, it
// is created with O_EXCL and O_NOFOLLOW and without permissions, locked, and
// given its permissions; a file without permissions that is only seconds old
// may be one of those between its create and its lock, and is left alone.
#include "platform/run_temporary.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/dos_error.h"
#include "platform/dos_name.h"
#include "platform/ending_signals.h"
#include "platform/host_file.h"

namespace platform {

namespace {

constexpr int kSlots = 64;
constexpr size_t kTagDigits = 8;
constexpr char kTagMark = '~';
constexpr int kShortNameTries = 200;
constexpr time_t kUnlockedCreateSeconds = 10;

enum SlotState : int { kFree = 0, kReserved, kCreated, kMoved };

struct Slot {
  volatile sig_atomic_t state = kFree;
  volatile sig_atomic_t ownsName = 0;  // removed whatever file stands there
  int lockFd = -1;
  dev_t device = 0;
  ino_t inode = 0;
  char absolute[PATH_MAX] = {};  // for the signal handler, whatever the current folder
  std::string given;             // as handed out
};

Slot slots[kSlots];

Slot* Find(const std::string& hostPath) {
  for (Slot& slot : slots) {
    if (slot.state != kFree && slot.given == hostPath) return &slot;
  }
  return nullptr;
}

Slot* FreeSlot() {
  for (Slot& slot : slots) {
    if (slot.state == kFree) return &slot;
  }
  return nullptr;
}

uint64_t RandomBits() {
  uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) == sizeof bits) return bits;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  static uint64_t counter = 0;
  return (static_cast<uint64_t>(now.tv_nsec) << 20) ^ static_cast<uint64_t>(now.tv_sec) ^
         (static_cast<uint64_t>(getpid()) << 40) ^ ++counter;
}

std::string LongTag() {
  char digits[kTagDigits + 1];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(RandomBits()));
  return std::string(1, kTagMark) + digits;
}

std::string ShortTag(size_t length) {
  static const char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  uint64_t bits = RandomBits();
  std::string tag;
  for (size_t i = 0; i < length; ++i) {
    tag += kChars[bits % 36];
    bits /= 36;
  }
  return tag;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The tagged form: anything, the mark, eight lower-case hex digits.
bool HasLongTag(const std::string& name) {
  if (name.size() <= kTagDigits + 1 || name[name.size() - kTagDigits - 1] != kTagMark) return false;
  for (size_t i = name.size() - kTagDigits; i < name.size(); ++i) {
    if (!IsHexDigit(name[i])) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

void Release(Slot& slot) {
  slot.state = kFree;
  slot.ownsName = 0;
  if (slot.lockFd >= 0) ::close(slot.lockFd);
  slot.lockFd = -1;
  slot.given.clear();
  slot.absolute[0] = '\0';
}

bool IsSameFile(int fd, const Slot& slot) {
  struct stat info;
  return fstat(fd, &info) == 0 && info.st_dev == slot.device && info.st_ino == slot.inode;
}

// Only async-signal-safe calls.
bool StillOurs(const Slot& slot) {
  struct stat info;
  if (lstat(slot.absolute, &info) != 0) return false;
  return slot.ownsName || (info.st_dev == slot.device && info.st_ino == slot.inode);
}

mode_t CreationMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The unnamed file, locked, then linked under its name. -1 with errno set;
// errno EOPNOTSUPP means the other way must be taken.
int CreateLinkedLater(const std::string& path) {
  std::string folder = FolderOf(path);
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR && errno != EACCES && errno != EROFS)
      errno = EOPNOTSUPP;
    return -1;
  }
  flock(fd, LOCK_EX | LOCK_NB);
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  if (linkat(AT_FDCWD, link, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return fd;
  int saved = errno;
  ::close(fd);
  errno = saved == EEXIST ? EEXIST : EOPNOTSUPP;
  return -1;
}

int CreateThenLock(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return -1;
  flock(fd, LOCK_EX | LOCK_NB);
  fchmod(fd, CreationMode());
  return fd;
}

// The ending signals wait until the new file is noted as the run's, so that
// a signal never leaves one behind.
int Create(Slot& slot, int* fd) {
  EndingSignalsDeferred deferred;
  int created = CreateLinkedLater(slot.given);
  if (created < 0 && errno == EOPNOTSUPP) created = CreateThenLock(slot.given);
  if (created < 0) return PathFailureCode(errno, slot.given);
  struct stat info;
  slot.lockFd = fcntl(created, F_DUPFD_CLOEXEC, 3);
  if (slot.lockFd < 0 || fstat(created, &info) != 0) {
    int code = DosErrorFromErrno(errno);
    ::unlink(slot.given.c_str());
    ::close(created);
    if (slot.lockFd >= 0) ::close(slot.lockFd);
    slot.lockFd = -1;
    return code;
  }
  slot.device = info.st_dev;
  slot.inode = info.st_ino;
  slot.state = kCreated;
  *fd = created;
  return kDosOk;
}

// The run's own file again, never whatever else may stand under its name.
int Reopen(const Slot& slot, int flags, int* fd) {
  int opened =
      ::open(slot.given.c_str(), (flags & ~(O_CREAT | O_TRUNC | O_EXCL)) | O_NOFOLLOW | O_CLOEXEC);
  if (opened < 0) return PathFailureCode(errno, slot.given);
  if (!IsSameFile(opened, slot)) {
    ::close(opened);
    return kDosAccessDenied;
  }
  if ((flags & O_TRUNC) && ftruncate(opened, 0) != 0) {
    int code = WriteFailureCode(errno);
    ::close(opened);
    return code;
  }
  *fd = opened;
  return kDosOk;
}

std::string Absolute(const std::string& path) {
  return !path.empty() && path[0] == '/' ? path : CurrentFolder() + path;
}

// Locked by nobody, and not one of those created without permissions whose
// lock may be about to come.
bool LeftByAnEndedRun(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return (info.st_mode & 0777) != 0 || time(nullptr) - info.st_mtime > kUnlockedCreateSeconds;
}

void RemoveIfStale(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return;
  struct stat opened, named;
  if (LeftByAnEndedRun(fd) && fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
      opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
    ::unlink(path.c_str());
  }
  ::close(fd);
}

}  // namespace

std::string ReserveRunTemporary(const std::string& folder, const std::string& baseName,
                                size_t shortLength) {
  Slot* slot = FreeSlot();
  if (slot == nullptr) return {};
  std::string path;
  if (shortLength == 0) {
    path = folder + baseName + LongTag();
  } else {
    size_t tagLength = shortLength > baseName.size() ? shortLength - baseName.size() : 0;
    for (int tries = 0; tries < kShortNameTries && (path.empty() || Exists(path)); ++tries) {
      path = folder + baseName + ShortTag(tagLength);
    }
    if (Exists(path)) return {};
  }
  std::string absolute = Absolute(path);
  if (absolute.size() >= sizeof slot->absolute) return {};
  std::memcpy(slot->absolute, absolute.c_str(), absolute.size() + 1);
  slot->given = path;
  slot->state = kReserved;
  return path;
}

bool IsRunTemporary(const std::string& hostPath) {
  return !hostPath.empty() && Find(hostPath) != nullptr;
}

std::string ShownTemporaryName(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  std::string name = hostPath.substr(slash == std::string::npos ? 0 : slash + 1);
  if (!HasLongTag(name)) return hostPath;
  return hostPath.substr(0, hostPath.size() - kTagDigits - 1);
}

int OpenRunTemporary(const std::string& hostPath, int flags, int* fd) {
  Slot* slot = Find(hostPath);
  if (slot == nullptr) return kDosFileNotFound;
  if (slot->state == kReserved) {
    if (!(flags & O_CREAT)) return kDosFileNotFound;
    return Create(*slot, fd);
  }
  return Reopen(*slot, flags, fd);
}

void NoteRunTemporaryMoved(const std::string& hostPath) {
  if (Slot* slot = Find(hostPath)) slot->state = kMoved;
}

void RemoveRunTemporary(const std::string& hostPath) {
  Slot* slot = Find(hostPath);
  if (slot == nullptr) return;
  if (slot->state == kCreated && StillOurs(*slot)) ::unlink(slot->absolute);
  Release(*slot);
}

void ForgetRunTemporary(const std::string& hostPath) {
  if (Slot* slot = Find(hostPath)) Release(*slot);
}

int TakeRunTemporaryLock(const std::string& hostPath) {
  Slot* slot = Find(hostPath);
  if (slot == nullptr) return -1;
  int fd = slot->lockFd;
  slot->lockFd = -1;
  Release(*slot);
  return fd;
}

void ClaimRunTemporary(const std::string& hostPath) {
  Slot* slot = Find(hostPath);
  if (slot == nullptr || slot->state != kCreated) return;
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat info;
  // Still the run's own file (the program left it as it was), or a file
  // another holds: nothing to claim.
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || IsSameFile(fd, *slot) ||
      flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (fd >= 0) ::close(fd);
    return;
  }
  if (slot->lockFd >= 0) ::close(slot->lockFd);
  slot->lockFd = fd;
  slot->device = info.st_dev;
  slot->inode = info.st_ino;
}

void OwnRunTemporaryName(const std::string& hostPath) {
  if (Slot* slot = Find(hostPath)) slot->ownsName = 1;
}

void RemoveRunTemporariesNow() {
  for (Slot& slot : slots) {
    if (slot.state == kCreated && StillOurs(slot)) ::unlink(slot.absolute);
  }
}

void RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (!HasLongTag(name) || IsRunTemporary(folder + name)) continue;
    RemoveIfStale(folder + name);
  }
  closedir(dir);
}

namespace {

bool HasShortTag(const std::string& name, const std::string& baseName, size_t shortLength) {
  if (name.size() != shortLength || name.compare(0, baseName.size(), baseName) != 0) return false;
  for (size_t i = baseName.size(); i < name.size(); ++i) {
    char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

}  // namespace

void RemoveShortTemporariesLeftBehind(const std::string& folder, const std::string& baseName,
                                      size_t shortLength) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (!HasShortTag(name, baseName, shortLength) || IsRunTemporary(folder + name)) continue;
    struct stat info;
    if (lstat((folder + name).c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
      ::unlink((folder + name).c_str());
  }
  closedir(dir);
}

}  // namespace platform
