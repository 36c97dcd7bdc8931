#include "database/database_use.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "database/database.h"
#include "platform/dos_error.h"
#include "platform/error_report.h"
#include "platform/file_lock.h"
#include "platform/io_result.h"

namespace database {

namespace {

// What the run last knew of the file: when size and times are the same at
// the next lock, nobody wrote to it in between.
struct Snapshot {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  timespec modified{};
  timespec changed{};
};

struct UseState {
  platform::FileLock lock;
  int depth = 0;
  Snapshot seen;
};

UseState& Uses() {
  static UseState state;
  return state;
}

Snapshot SnapshotOf(int fd) {
  Snapshot snapshot;
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0) return snapshot;
  snapshot.device = info.st_dev;
  snapshot.inode = info.st_ino;
  snapshot.size = info.st_size;
  snapshot.modified = info.st_mtim;
  snapshot.changed = info.st_ctim;
  return snapshot;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool SameFile(const Snapshot& a, const Snapshot& b) {
  return a.device == b.device && a.inode == b.inode;
}

bool Unchanged(const Snapshot& a, const Snapshot& b) {
  return SameFile(a, b) && a.size == b.size && SameTime(a.modified, b.modified) &&
         SameTime(a.changed, b.changed);
}

// The file at the database's name, opened again where the run stood in it.
void Reopen() {
  DatabaseState& db = State();
  int64_t position = db.DatabaseFile.FilePos();
  int code = db.DatabaseFile.Reset(kRecordSize, platform::OpenMode::ReadWrite);
  if (code == platform::kDosAccessDenied)
    code = db.DatabaseFile.Reset(kRecordSize, platform::OpenMode::ReadOnly);
  platform::EndRunOnIOError(db.DatabaseFileName, platform::kOpOpen, code);
  CountRecords();
  platform::IOResult();
  db.DatabaseFile.Seek(std::min<int64_t>(position, db.RecordCount));
}

// True when another run changed the file since the run last held it.
bool BringUpToDate() {
  UseState& u = Uses();
  DatabaseState& db = State();
  if (!u.lock.Guards(db.DatabaseFile.Descriptor())) {
    Reopen();
    return true;
  }
  Snapshot now = SnapshotOf(db.DatabaseFile.Descriptor());
  // Another file than last time: this run opened it itself since.
  if (!SameFile(now, u.seen) || Unchanged(now, u.seen)) return false;
  db.DatabaseFile.ForgetCachedRecords();
  CountRecords();
  return true;
}

bool Lock(platform::LockKind kind) {
  UseState& u = Uses();
  DatabaseState& db = State();
  if (!db.DatabaseFile.IsOpen()) return false;
  int code = u.lock.Lock(db.DatabaseFile.HostName(), kind, db.DatabaseFileName);
  if (code == platform::kDosLockViolation) platform::GiveUpWaiting(db.DatabaseFileName);
  // Nothing to lock, or the file is gone: the operation finds out itself.
  return u.lock.Held() && BringUpToDate();
}

}  // namespace

DatabaseUse::DatabaseUse(Use use) {
  UseState& u = Uses();
  platform::LockKind kind =
      use == Use::Change ? platform::LockKind::Exclusive : platform::LockKind::Shared;
  if (u.depth++ == 0) {
    changedElsewhere_ = Lock(kind);
  } else if (kind == platform::LockKind::Exclusive && u.lock.Held() &&
             u.lock.Kind() == platform::LockKind::Shared) {
    changedElsewhere_ = Lock(kind);
  }
}

DatabaseUse::~DatabaseUse() {
  UseState& u = Uses();
  if (--u.depth > 0) return;
  u.seen = SnapshotOf(State().DatabaseFile.Descriptor());
  u.lock.Release();
}

void MoveLockToReplacement(int lockedFd) {
  UseState& u = Uses();
  DatabaseState& db = State();
  bool movedHere = lockedFd >= 0 && u.depth > 0 && u.lock.Held() &&
                   SameFile(SnapshotOf(lockedFd), SnapshotOf(db.DatabaseFile.Descriptor()));
  if (movedHere) {
    u.lock.Adopt(lockedFd, u.lock.Kind());
  } else if (lockedFd >= 0) {
    ::close(lockedFd);
  }
}

bool IsDatabaseInUse(const platform::RecordFile& file) {
  Snapshot other = SnapshotOf(file.Descriptor());
  return other.size >= 0 && SameFile(other, SnapshotOf(State().DatabaseFile.Descriptor()));
}

}  // namespace database
