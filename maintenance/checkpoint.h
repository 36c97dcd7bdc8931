// Named moments of the operations that replace the database. A test hook
// may run at each of them, to end the process there and check that the
// database still holds either its old records or the whole new result, or
// to press a key in the middle of the duplicate search.
#pragma once

#include <functional>

namespace maintenance {

enum class Checkpoint {
  PurgeBlockWritten,  // a block of kept records went to the temporary file
  SortInputWritten,   // LORVTMP.1 is complete
  SortSorted,         // the sorter has ended
  SortBlockWritten,   // a block of rebuilt records went to the new database
  TemporaryComplete,  // the new database is complete and closed
  DatabaseReplaced,   // the new database has taken the old one's name
  DuplicateRun,       // the duplicate search starts on a new reference record
};

using CheckpointHook = std::function<void(Checkpoint)>;

// An empty hook removes it.
void SetCheckpointHook(CheckpointHook hook);
void ReachCheckpoint(Checkpoint point);

}  // namespace maintenance
