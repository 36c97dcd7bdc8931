// The sorter program is one file shared by every run in the folder, renamed
// for each sort. A run locks it before it renames it and holds the lock until
// it has put it back, so a second run waits instead of finding it missing.
// A sorter under its run name that nobody holds was left there by a run that
// was killed; the next sort takes it as it stands and puts it back after.
#include "maintenance/sort_steps.h"
#include "platform/dos_error.h"
#include "platform/dos_name.h"
#include "platform/ending_signals.h"
#include "platform/file_ops.h"

namespace maintenance {

namespace {

// A sort that puts the sorter back just while this run looks for it makes
// the run look again.
constexpr int kLooks = 4;

bool RenameForRun() {
  platform::NoteRenameForRun(platform::HostPath(kShippedSorterName),
                             platform::HostPath(kSorterProgramName));
  if (platform::RenameFileByName(kShippedSorterName, kSorterProgramName)) return true;
  platform::ForgetRenameForRun();
  return false;
}

int LockUnder(platform::FileLock& lock, const char* name) {
  int code = lock.Lock(platform::HostPath(name), platform::LockKind::Exclusive, kShippedSorterName);
  if (code == platform::kDosLockViolation) platform::GiveUpWaiting(kShippedSorterName);
  return code;
}

}  // namespace

bool TakeSorter(platform::FileLock& lock) {
  for (int look = 0; look < kLooks; ++look) {
    if (LockUnder(lock, kShippedSorterName) == platform::kDosOk) return RenameForRun();
    if (LockUnder(lock, kSorterProgramName) != platform::kDosOk) continue;
    if (!lock.Held()) return false;  // no locks here: it may be another run's
    platform::NoteRenameForRun(platform::HostPath(kShippedSorterName),
                               platform::HostPath(kSorterProgramName));
    return true;
  }
  return false;
}

}  // namespace maintenance
