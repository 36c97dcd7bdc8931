// What a run shows while it waits for another run to finish with a file,
// and when it gives up waiting.
#pragma once

namespace driver {

// Makes the waits of the file locks (platform/file_lock.h) show their notice
// on the screen.
void InstallLockNotices();

}  // namespace driver
