#include "sorter/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace sorter {

namespace {

constexpr int kHighest = 255;
constexpr int kLowest = 128;

}  // namespace

// mkdir itself is the test for a free name, so a folder that another
// sorter makes at the same moment is simply passed over.
bool CreateTempDir(std::string& name) {
  for (int first = kHighest; first >= kLowest; --first) {
    for (int second = kHighest; second >= kLowest; --second) {
      for (int third = kHighest; third >= kLowest; --third) {
        std::string candidate{static_cast<char>(first), static_cast<char>(second),
                              static_cast<char>(third)};
        if (::mkdir(candidate.c_str(), 0777) == 0) {
          name = candidate;
          return true;
        }
        if (errno != EEXIST) return false;
      }
    }
  }
  return false;
}

void RemoveTempDir(const std::string& name) { ::rmdir(name.c_str()); }

std::string RunFileName(const std::string& tempDir, size_t runNumber) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%03zu", runNumber);
  return tempDir + "/" + digits;
}

}  // namespace sorter
