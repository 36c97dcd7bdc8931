/*
 * Gives the free disk space from the query that was set, or from platform::DiskFree when it is
 * null.
 */
#include "maintenance/disk_space.h"

#include "platform/file_ops.h"

namespace maintenance {

namespace {
DiskFreeQuery freeSpaceQuery = nullptr;
}  // namespace

void SetDiskFreeQuery(DiskFreeQuery query) { freeSpaceQuery = query; }

int64_t FreeDiskSpace() { return freeSpaceQuery != nullptr ? freeSpaceQuery() : platform::DiskFree(); }

}  // namespace maintenance
