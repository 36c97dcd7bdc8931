/*
 * Takes advisory flock locks on a descriptor opened just for locking, polling until the lock is
 * granted or a deadline passes. Lock runs the loop and the notices; each pass is one non-blocking
 * try in WaitForLock, which opens the file if needed, records its device and inode, and checks
 * after locking that the path still leads there. An fd_ of -1 means nothing is held. kDosOk alone
 * does not prove a lock; Held() does.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/dos_error.h"
#include "platform/dos_name.h"
#include "platform/exit.h"
#include "platform/host_file.h"

namespace platform {

namespace {

constexpr int kDefaultWaitSeconds = 30;
constexpr long kPollNanoseconds = 50L * 1000 * 1000;

LockWaitNotice notice;

// Monotonic, so that setting the system clock cannot stretch or cut short a wait.
int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void Pause() {
  timespec pause{0, kPollNanoseconds};
  nanosleep(&pause, nullptr);
}

// A descriptor for the lock alone; O_NONBLOCK keeps a FIFO from hanging the
// open. A file this run may not read can still be locked through writing.
int OpenForLock(const std::string& hostPath) {
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 && errno == EACCES)
    fd = ::open(hostPath.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  return fd;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int Operation(LockKind kind) { return kind == LockKind::Shared ? LOCK_SH : LOCK_EX; }

}  // namespace

int LockWaitSeconds() {
  const char* text = std::getenv("LORVANE_LOCK_WAIT");
  if (text == nullptr || *text == '\0') return kDefaultWaitSeconds;
  char* end = nullptr;
  // Trailing characters, as in "10s", fall back to 30. A number too large for long arrives as
  // LONG_MAX and is capped at 86400 below.
  long seconds = std::strtol(text, &end, 10);
  if (*end != '\0' || seconds < 0) return kDefaultWaitSeconds;
  return seconds > 24 * 3600 ? 24 * 3600 : static_cast<int>(seconds);
}

void SetLockWaitNotice(const LockWaitNotice& given) { notice = given; }

void GiveUpWaiting(const std::string& shownName) {
  if (notice.gaveUp != nullptr) notice.gaveUp(shownName);
  EndProgram(kDosLockViolation);
}

int FileLock::Lock(const std::string& hostPath, LockKind kind, const std::string& shownName) {
  if (Held() && !StillAt(hostPath)) Release();
  if (Held() && kind_ == kind) return kDosOk;
  int64_t deadline = NowMs() + int64_t{LockWaitSeconds()} * 1000;
  bool waiting = false;
  int code = kDosOk;
  for (;;) {
    code = WaitForLock(hostPath, kind, shownName);
    if (code != kDosLockViolation) break;
    // Tested after the try, so a wait of 0 seconds still makes one attempt and shows no notice.
    if (NowMs() >= deadline) break;
    if (!waiting && notice.waiting != nullptr) notice.waiting(shownName);
    waiting = true;
    if (notice.stillWaiting != nullptr) notice.stillWaiting();
    Pause();
  }
  // Runs after success and give-up alike, hence before gaveUp in GiveUpWaiting.
  if (waiting && notice.done != nullptr) notice.done();
  return code;
}

// One try. kDosLockViolation: another run holds the file.
int FileLock::WaitForLock(const std::string& hostPath, LockKind kind, const std::string&) {
  if (!Held()) {
    fd_ = OpenForLock(hostPath);
    if (fd_ < 0)
      return errno == ENOENT || errno == ENOTDIR ? PathFailureCode(errno, hostPath) : kDosOk;
    struct stat info;
    if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
      Release();
      return kDosOk;
    }
    device_ = info.st_dev;
    inode_ = info.st_ino;
  }
  if (flock(fd_, Operation(kind) | LOCK_NB) != 0) {
    // An interrupted call counts as busy, so Lock tries again.
    if (errno == EWOULDBLOCK || errno == EINTR) return kDosLockViolation;
    Release();  // no locks here: go on as without them
    return kDosOk;
  }
  kind_ = kind;
  // Replaced while we waited: the lock belongs on the file now there.
  if (!StillAt(hostPath)) {
    Release();
    // Nothing is held now, so this opens the path afresh; if the file has vanished, the not-found
    // code comes back.
    return WaitForLock(hostPath, kind, "");
  }
  return kDosOk;
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Owns lockedFd from here on, closing it when fstat fails. It takes no lock itself, so kind must
// match what the descriptor already holds.
void FileLock::Adopt(int lockedFd, LockKind kind) {
  Release();
  struct stat info;
  if (lockedFd < 0 || fstat(lockedFd, &info) != 0) {
    if (lockedFd >= 0) ::close(lockedFd);
    return;
  }
  fd_ = lockedFd;
  kind_ = kind;
  device_ = info.st_dev;
  inode_ = info.st_ino;
}

// Compares device and inode, so a separate open of the same file matches.
bool FileLock::Guards(int fd) const {
  struct stat info;
  return Held() && fstat(fd, &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

// stat follows links, so a link pointed elsewhere counts as a replaced file.
bool FileLock::StillAt(const std::string& hostPath) const {
  struct stat info, locked;
  return Held() && stat(hostPath.c_str(), &info) == 0 && fstat(fd_, &locked) == 0 &&
         SameFile(info, locked);
}

void LockForWriting(FileLock& lock, const std::string& dosName) {
  if (lock.Lock(HostPath(dosName), LockKind::Exclusive, dosName) == kDosLockViolation) {
    GiveUpWaiting(dosName);
  }
}

}  // namespace platform
