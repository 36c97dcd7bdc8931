// Temporary files that belong to one run. Several runs may work in one folder
// at once, so every temporary file gets a name of its own: the fixed name
// followed by a tag ("$$TAG1$$.TMP~3f09a1c4"). It is created exclusively at
// that exact host name, never through the case-blind lookup and never
// through a link, and the run holds an exclusive lock on it for as long as
// the file is its own. A file of that form whose lock nobody holds was left
// by a run that is gone, and any later run may remove it.
//
// The record and text files create a reserved path when they are rewritten
// (see OpenHostFile) and open it again only while it is still the file that
// was created.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platform {

// A fresh name for a temporary file in folder (a host folder with its
// closing slash, or "" for the current one), reserved for this run. The file
// is created by the first create of a record or text file under that name.
// With shortLength set, the name is baseName plus as many letters and
// digits as make it shortLength characters long (for names that must stay
// short); no file of that name exists when it is handed out. Returns "" when
// no name could be reserved.
std::string ReserveRunTemporary(const std::string& folder, const std::string& baseName,
                                size_t shortLength = 0);

// True for a path handed out by ReserveRunTemporary and not yet given up.
bool IsRunTemporary(const std::string& hostPath);

// The fixed name a temporary file was made from, with its folder: what the
// error reports show.
std::string ShownTemporaryName(const std::string& hostPath);

// For OpenHostFile: opens a reserved path. flags with O_CREAT create it (a
// second create empties the run's own file); other flags open the file the
// run created, and nothing else of that name. Returns a DOS code.
int OpenRunTemporary(const std::string& hostPath, int flags, int* fd);

// The file was renamed over its target: nothing is left to remove at the end
// of the run, but the lock is still held (on the target now).
void NoteRunTemporaryMoved(const std::string& hostPath);
// Gives the path up; the file is removed first when it is still there and
// still the run's own.
void RemoveRunTemporary(const std::string& hostPath);
// Gives the path up and releases the lock; the file is left where it is.
void ForgetRunTemporary(const std::string& hostPath);
// Gives the path up and hands its locked descriptor to the caller, who then
// owns it (-1 when the file was never created).
int TakeRunTemporaryLock(const std::string& hostPath);

// A program the run started replaced the file under the path with one of its
// own (a sorter writes its output that way): that file becomes the run's.
void ClaimRunTemporary(const std::string& hostPath);
// Whatever file stands under the path is the run's to remove, also one a
// program of the run put there: for names another lock of the run keeps
// everybody else away from.
void OwnRunTemporaryName(const std::string& hostPath);

// Removes every temporary file of this run that is still on the disk. Only
// async-signal-safe calls: used when a signal ends the run.
void RemoveRunTemporariesNow();

// Removes, in folder, the temporary files of runs that have ended without
// removing them: names of the tagged form whose lock is free. Files of live
// runs are left alone.
void RemoveStaleTemporaries(const std::string& folder);
// Removes, in folder, every file named baseName plus a short tag (as
// ReserveRunTemporary makes them with shortLength) that is not this run's.
// Only for names that a lock of their own keeps to one run at a time, taken
// before this is called.
void RemoveShortTemporariesLeftBehind(const std::string& folder, const std::string& baseName,
                                      size_t shortLength);

}  // namespace platform
