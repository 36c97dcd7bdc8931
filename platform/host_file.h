// Host-side helpers of the DOS file layer: opening with the refusals DOS
// makes, whole reads and writes that survive signals (also what the program
// writes straight to standard output or error), and the DOS code of a
// failure seen while reading, writing or naming a file.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Opens hostPath with flags (O_CLOEXEC is added; created files get 0666 less
// the umask). A folder is refused with 5, as DOS refuses to open one, and so
// is writing to anything but a regular file (a device, a FIFO). Returns a DOS
// code; *fd is set on success only.
// A temporary path of the run (run_temporary.h) is created exclusively at
// its exact name and opened again only while it is the run's own file, so a
// link or a stale file under that name is never written to.
int OpenHostFile(const std::string& hostPath, int flags, int* fd);

// The host path a record or text file opens for name: a temporary path of
// the run as it is, every other name through the DOS name mapping.
std::string HostPathToOpen(const std::string& name);

// Reads until size bytes arrived or the file ended; -1 with errno on failure.
ssize_t ReadFullyAt(int fd, void* data, size_t size, int64_t offset);
ssize_t ReadSome(int fd, void* data, size_t size);
// Writes all bytes or fails with errno set (ENOSPC for a write that stalls).
bool WriteFullyAt(int fd, const void* data, size_t size, int64_t offset);
bool WriteFully(int fd, const void* data, size_t size);

// The DOS code for errno after a failed read or write on an open file:
// EBADF means the file is open the other way round.
int ReadFailureCode(int hostErrno);
int WriteFailureCode(int hostErrno);
// After a failed call on hostPath: a missing folder on the way is "Path not
// found" rather than "File not found".
int PathFailureCode(int hostErrno, const std::string& hostPath);

// The folder part of a host path with its closing slash, or "" for a bare name.
std::string FolderOf(const std::string& hostPath);

}  // namespace platform
