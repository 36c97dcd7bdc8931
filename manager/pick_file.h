// The file list of T: the names matching a file pattern, one of them chosen.
#pragma once

#include <string>

namespace manager {

// The name chosen from the files matching filePattern, or empty (nothing matched,
// or Escape).
std::string PickFile(const std::string& filePattern, int attrMask);

}  // namespace manager
