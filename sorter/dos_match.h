// Input arguments as DOS took them: a file name or a wildcard pattern, of
// which only the first 12 characters count, matched case-insensitively
// against the regular files of a folder in the folder's own order.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sorter {

inline constexpr size_t kArgumentChars = 12;

// '*' stands for any run of characters, '?' for exactly one, letters match
// in either case, and a pattern ending in ".*" also takes a name without a
// dot ("*.*" matches every name).
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

struct InputFile {
  std::string path;  // as it is to be opened
  dev_t device;
  ino_t inode;
};

// The files an input argument names. A folder part before the last '/'
// chooses the folder searched; otherwise it is the current folder. A name
// without wildcards takes the file of exactly that name when there is one,
// else the first that matches it in another case.
std::vector<InputFile> FindInputFiles(const std::string& argument);

}  // namespace sorter
