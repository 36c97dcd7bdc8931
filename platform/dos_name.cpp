// DOS names to host paths. DOS names are case-blind and spelt with
// backslashes and drive letters; the host's are neither, so each name is
// rewritten and then matched against what is really on the disk, one
// component at a time, so that an upper-cased name still finds the file that
// a Unix tool created in lower case.
#include "platform/dos_name.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "console/text.h"

namespace platform {

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (console::UpCase(a[i]) != console::UpCase(b[i])) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

std::string WithoutDrive(const std::string& name) {
  bool hasDrive = name.size() >= 2 && name[1] == ':' &&
                  ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  return hasDrive ? name.substr(2) : name;
}

void DropClosingDot(std::string& path) {
  size_t start = path.rfind('/');
  start = (start == std::string::npos) ? 0 : start + 1;
  std::string last = path.substr(start);
  if (last.size() > 1 && last != ".." && last.find('.') == last.size() - 1) path.pop_back();
}

// The entry of folder spelt like name but for letter case. The smallest such
// entry wins, so the answer does not depend on the order of the folder.
bool FindIgnoringCase(const std::string& folder, const std::string& name, std::string* found) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return false;
  bool any = false;
  while (dirent* entry = readdir(dir)) {
    std::string candidate = entry->d_name;
    if (SameIgnoringCase(candidate, name) && (!any || candidate < *found)) {
      *found = candidate;
      any = true;
    }
  }
  closedir(dir);
  return any;
}

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

// Rebuilds path component by component; once a folder is missing, the rest
// of the path cannot exist and keeps the spelling given.
std::string ResolveComponents(const std::string& path) {
  std::string resolved;
  bool folderExists = true;
  std::vector<std::string> parts = Components(path);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) resolved += '/';
    const std::string& part = parts[i];
    std::string real = part;
    bool special = part.empty() || part == "." || part == "..";
    if (folderExists && !special && !Exists(resolved + part)) {
      folderExists = FindIgnoringCase(resolved, part, &real);
    }
    resolved += real;
  }
  return resolved;
}

}  // namespace

std::string HostPath(const std::string& dosName) {
  std::string path = WithoutDrive(dosName);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  DropClosingDot(path);
  if (path.empty() || Exists(path)) return path;
  return ResolveComponents(path);
}

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return "./";
  std::string folder = buffer;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace platform
