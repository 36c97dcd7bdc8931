// Holding the database in use against other runs that work on it at once.
// A change of the database (an append, an edit, a mark, a whole-file
// operation) holds an exclusive lock from its start to its end; reading
// (browsing, a random pick) holds a shared lock while it reads. A run that
// meets another run's lock waits with a notice and gives up after a while,
// having changed nothing (platform/file_lock.h).
//
// Another run may have changed the database, or replaced it with a sorted or
// purged copy, while this run held no lock: taking the lock brings the open
// file up to date (reopened at its name when it was replaced, the read cache
// dropped, RecordCount counted again).
#pragma once

#include "platform/record_file.h"

namespace database {

enum class Use { Read, Change };

class DatabaseUse {
 public:
  // Waits for other runs; ends the run when the wait gives up. Inside another
  // use the outer lock is kept (made exclusive for a change).
  explicit DatabaseUse(Use use);
  ~DatabaseUse();
  DatabaseUse(const DatabaseUse&) = delete;
  DatabaseUse& operator=(const DatabaseUse&) = delete;

  // True when another run changed the database since this run last held it,
  // so that what the run showed of it may no longer be what it holds.
  bool ChangedElsewhere() const { return changedElsewhere_; }

 private:
  bool changedElsewhere_ = false;
};

// The database was replaced by a file of this run whose lock lockedFd holds:
// the database's lock moves to the new file, so that no other run gets in
// before the operation ends. The descriptor is taken over either way.
void MoveLockToReplacement(int lockedFd);

// True when file is open on the same file as the database in use.
bool IsDatabaseInUse(const platform::RecordFile& file);

}  // namespace database
