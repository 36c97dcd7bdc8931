// The sorter's scratch folder and its run files. The folder is made in the
// current folder under a name of three characters from 128 to 255: the first
// free one in the order FF FF FF, FF FF FE, ... FF FF 80, FF FE FF, ...
// (the last character changing fastest). Run files inside it are named by
// their number, with at least three digits: "001", "002", ... "999", "1000".
#pragma once

#include <cstddef>
#include <string>

namespace sorter {

// Makes the folder and gives its name; false when no folder could be made.
bool CreateTempDir(std::string& name);
// Removes the folder when it is empty; a failure is of no interest.
void RemoveTempDir(const std::string& name);

std::string RunFileName(const std::string& tempDir, size_t runNumber);

}  // namespace sorter
