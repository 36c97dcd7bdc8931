// Advisory locks between runs that work on the same files at once. A lock is
// a flock on a descriptor of its own, so that closing and reopening the file
// it guards (as the record files do) never drops it, and it follows the file
// it was taken on, not its name: a lock taken on a file that another run has
// meanwhile replaced is given up and taken again on the new file.
//
// A run that meets another run's lock waits, with a notice, for up to
// LockWaitSeconds(), then gives up.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

enum class LockKind { Shared, Exclusive };

// How long a run waits for another run's lock: 30 seconds, or the whole
// seconds in the environment variable LORVANE_LOCK_WAIT (0: no wait at all).
int LockWaitSeconds();

// What a run shows while it waits. The platform draws nothing itself: the
// program sets these (none is needed).
struct LockWaitNotice {
  void (*waiting)(const std::string& shownName) = nullptr;  // once, as the wait begins
  void (*stillWaiting)() = nullptr;                         // about every 50 ms
  void (*done)() = nullptr;                                 // the wait has ended
  // The wait gave up; shows why and ends the run.
  void (*gaveUp)(const std::string& shownName) = nullptr;
};
void SetLockWaitNotice(const LockWaitNotice& notice);

// After a wait that gave up: the notice's gaveUp, then the run ends with
// kDosLockViolation.
[[noreturn]] void GiveUpWaiting(const std::string& shownName);

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Locks the file hostPath names (its target, when it is a link). Returns
  // kDosOk with the lock held, kDosOk without it when there is nothing to
  // lock (not a regular file, a file system without locks, a file this run
  // may not open), the DOS code of a file that is not there, or
  // kDosLockViolation when the wait gave up. A lock already held is given up
  // first, unless it is on this file: then it only changes its kind (which
  // may let another run in between).
  int Lock(const std::string& hostPath, LockKind kind, const std::string& shownName);
  void Release();
  // Takes over a descriptor that holds a lock of that kind.
  void Adopt(int lockedFd, LockKind kind);

  bool Held() const { return fd_ >= 0; }
  LockKind Kind() const { return kind_; }
  // True when fd is open on the locked file.
  bool Guards(int fd) const;
  // True when hostPath still names the locked file.
  bool StillAt(const std::string& hostPath) const;

 private:
  int WaitForLock(const std::string& hostPath, LockKind kind, const std::string& shownName);

  int fd_ = -1;
  LockKind kind_ = LockKind::Shared;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// Locks an existing file exclusively for writing it; nothing is locked when
// the file is not there yet. Ends the run when the wait gives up.
void LockForWriting(FileLock& lock, const std::string& dosName);

}  // namespace platform
