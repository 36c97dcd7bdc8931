// The sorter's scratch folder and its run files. The folder is made in the
// current folder under a name of three characters from 128 to 255: the first
// free one in the order FF FF FF, FF FF FE, ... FF FF 80, FF FE FF, ...
// (the last character changing fastest). Run files inside it are named by
// their number, with at least three digits: "001", "002", ... "999", "1000".
//
// The sorter holds a lock on its folder while it runs. A folder of that form
// whose lock is free, holding nothing but run files, was left by a sorter
// that was killed; the next sorter removes it before it makes its own.
#pragma once

#include <cstddef>
#include <string>

namespace sorter {

// Removes the folders left by killed sorters, then makes the folder and
// gives its name; false when no folder could be made.
bool CreateTempDir(std::string& name);
// Removes the folder when it is empty; a failure is of no interest.
void RemoveTempDir(const std::string& name);

// A file the sorter writes outside its folder (the merged output beside an
// output in another folder), removed with the folder.
void NoteFileOutside(const std::string& path);
void ForgetFileOutside();

// Removes the run files, the folder and the file outside at once. Only async-signal-safe
// calls: used when a signal ends the sorter.
void RemoveTempDirNow();

std::string RunFileName(const std::string& tempDir, size_t runNumber);

}  // namespace sorter
