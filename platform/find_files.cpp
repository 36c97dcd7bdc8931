// The directory search: DOS wildcards over the names of one folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "console/text.h"
#include "platform/dos_name.h"
#include "platform/file_ops.h"

namespace platform {

namespace {

// "*" and "?" over the whole name; after a "*" that failed, the match is
// retried with the "*" taking one more character.
bool GlobMatch(const std::string& pattern, const std::string& name) {
  size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || console::UpCase(pattern[p]) == console::UpCase(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Which entries the attribute mask admits; devices, sockets and FIFOs are
// never listed, since opening one of them could hang the program.
bool Admitted(int folderFd, const char* name, int attrMask) {
  struct stat info;
  if (fstatat(folderFd, name, &info, 0) != 0) return false;
  if (name[0] == '.' && (attrMask & kAttrHidden) == 0) return false;
  if (S_ISDIR(info.st_mode)) return (attrMask & kAttrDirectory) != 0;
  return S_ISREG(info.st_mode);
}

}  // namespace

// As in DOS, a pattern ending in ".*" also matches the name without any
// extension ("*.*" matches README), and one ending in "." matches only
// names without a dot ("*." matches README but not TAGS.TLN).
bool MatchesWildcard(const std::string& pattern, const std::string& name) {
  if (GlobMatch(pattern, name)) return true;
  if (EndsWith(pattern, ".*")) return GlobMatch(pattern.substr(0, pattern.size() - 2), name);
  if (EndsWith(pattern, ".") && name.find('.') == std::string::npos) {
    return GlobMatch(pattern.substr(0, pattern.size() - 1), name);
  }
  return false;
}

std::vector<std::string> FindFiles(const std::string& filePattern, int attrMask) {
  size_t cut = filePattern.find_last_of("\\/:");
  std::string folderPart =
      cut == std::string::npos ? std::string() : filePattern.substr(0, cut + 1);
  std::string pattern = cut == std::string::npos ? filePattern : filePattern.substr(cut + 1);
  std::string folder = HostPath(folderPart);
  std::vector<std::string> names;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    if (MatchesWildcard(pattern, entry->d_name) && Admitted(dirfd(dir), entry->d_name, attrMask)) {
      names.push_back(entry->d_name);
    }
  }
  closedir(dir);
  return names;
}

}  // namespace platform
