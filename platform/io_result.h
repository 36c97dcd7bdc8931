// The pending I/O result. Operations that the callers test return the code
// at once (and clear it); single record reads and writes are not tested by
// their callers, so a failure of theirs stays pending and every later file
// operation is skipped until a tested operation hands the code out. This is
// what lets an untested failed read surface at the next open or close.
#pragma once

namespace platform {

// Returns the pending code and clears it.
int IOResult();

// The pending code, left in place.
int PendingIOResult();

// Records a failure unless one is already pending (the first failure wins).
void SetIOResult(int code);

}  // namespace platform
