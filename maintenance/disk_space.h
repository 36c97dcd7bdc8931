// The free-space query behind the purge's and the import's space tests,
// replaceable so that a shortage can be shown without filling a disk.
#pragma once

#include <cstdint>

namespace maintenance {

using DiskFreeQuery = int64_t (*)();

// nullptr gives back the file system's own answer (platform::DiskFree).
void SetDiskFreeQuery(DiskFreeQuery query);

// Bytes available on the file system of the current folder.
int64_t FreeDiskSpace();

}  // namespace maintenance
