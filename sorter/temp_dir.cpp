#include "sorter/temp_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace sorter {

namespace {

constexpr int kHighest = 255;
constexpr int kLowest = 128;
constexpr size_t kNameLength = 3;
// A folder just made is empty and unlocked for a moment; an empty one is
// only taken for a killed sorter's once it is this old.
constexpr time_t kEmptyFolderSeconds = 10;

constexpr int kRemovalPasses = 8;

int heldFd = -1;    // the lock on our own folder
int folderFd = -1;  // the shared lock on the folder it is in
char heldName[kNameLength + 1] = {};
volatile sig_atomic_t outsideNoted = 0;
char outsideFile[4096];

bool IsScratchName(const char* name) {
  if (std::strlen(name) != kNameLength) return false;
  for (size_t i = 0; i < kNameLength; ++i) {
    if (static_cast<unsigned char>(name[i]) < kLowest) return false;
  }
  return true;
}

bool IsRunFileName(const char* name) {
  if (*name == '\0') return false;
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
  }
  return true;
}

// The run files of a folder, or false when it holds anything else.
bool OnlyRunFiles(int dirFd, std::vector<std::string>& files) {
  DIR* dir = fdopendir(dup(dirFd));
  if (dir == nullptr) return false;
  bool only = true;
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    if (!IsRunFileName(entry->d_name)) only = false;
    files.push_back(entry->d_name);
  }
  closedir(dir);
  return only;
}

// With noSorterHere, no other sorter works in the folder, so an empty
// folder is a killed one's too, however young.
void RemoveIfLeftBehind(const char* name, bool noSorterHere) {
  int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  std::vector<std::string> files;
  struct stat info;
  bool stale = flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &info) == 0 && OnlyRunFiles(fd, files) &&
               (!files.empty() || noSorterHere || time(nullptr) - info.st_mtime > kEmptyFolderSeconds);
  if (stale) {
    for (const std::string& file : files) unlinkat(fd, file.c_str(), 0);
    ::rmdir(name);
  }
  ::close(fd);
}

void RemoveLeftBehind(bool noSorterHere) {
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return;
  std::vector<std::string> candidates;
  while (dirent* entry = readdir(dir)) {
    if (IsScratchName(entry->d_name)) candidates.push_back(entry->d_name);
  }
  closedir(dir);
  for (const std::string& name : candidates) RemoveIfLeftBehind(name.c_str(), noSorterHere);
}

// Every sorter holds a shared lock on the folder it works in from before it
// makes its scratch folder until it ends. One that gets the lock exclusively
// knows that no other sorter works there.
bool NoOtherSorterHere() {
  if (folderFd >= 0) ::close(folderFd);
  folderFd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return false;
  bool alone = flock(folderFd, LOCK_EX | LOCK_NB) == 0;
  flock(folderFd, LOCK_SH | LOCK_NB);
  return alone;
}

void Hold(const std::string& name) {
  heldFd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (heldFd >= 0) flock(heldFd, LOCK_EX);
  std::memcpy(heldName, name.c_str(), kNameLength + 1);
}

// A signal between the mkdir and the lock would leave the folder behind:
// the ending signals wait until the folder is held.
bool MakeAndHold(const std::string& name) {
  sigset_t ending, previous;
  sigemptyset(&ending);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signalNumber);
  sigprocmask(SIG_BLOCK, &ending, &previous);
  bool made = ::mkdir(name.c_str(), 0777) == 0;
  int error = errno;
  if (made) Hold(name);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return made;
}

void LetGo() {
  if (heldFd >= 0) ::close(heldFd);
  heldFd = -1;
  if (folderFd >= 0) ::close(folderFd);
  folderFd = -1;
  heldName[0] = '\0';
}

struct LinuxDirent64 {
  ino64_t d_ino;
  off64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[];
};

}  // namespace

// mkdir itself is the test for a free name, so a folder that another
// sorter makes at the same moment is simply passed over.
bool CreateTempDir(std::string& name) {
  RemoveLeftBehind(NoOtherSorterHere());
  for (int first = kHighest; first >= kLowest; --first) {
    for (int second = kHighest; second >= kLowest; --second) {
      for (int third = kHighest; third >= kLowest; --third) {
        std::string candidate{static_cast<char>(first), static_cast<char>(second),
                              static_cast<char>(third)};
        if (MakeAndHold(candidate)) {
          name = candidate;
          return true;
        }
        if (errno != EEXIST) return false;
      }
    }
  }
  return false;
}

void RemoveTempDir(const std::string& name) {
  ::rmdir(name.c_str());
  if (name == heldName) LetGo();
}

void NoteFileOutside(const std::string& path) {
  outsideNoted = 0;
  if (path.size() >= sizeof outsideFile) return;
  std::memcpy(outsideFile, path.c_str(), path.size() + 1);
  outsideNoted = 1;
}

void ForgetFileOutside() { outsideNoted = 0; }

// Removing entries while the folder is read may make the reading pass some
// over, so the folder is read again until a pass finds nothing to remove.
void RemoveTempDirNow() {
  if (outsideNoted) ::unlink(outsideFile);
  if (heldFd < 0) return;
  alignas(8) char buffer[4096];
  for (int pass = 0; pass < kRemovalPasses; ++pass) {
    bool removed = false;
    lseek(heldFd, 0, SEEK_SET);
    long got;
    while ((got = syscall(SYS_getdents64, heldFd, buffer, sizeof buffer)) > 0) {
      for (long at = 0; at < got;) {
        auto* entry = reinterpret_cast<LinuxDirent64*>(buffer + at);
        if (IsRunFileName(entry->d_name) && unlinkat(heldFd, entry->d_name, 0) == 0) removed = true;
        at += entry->d_reclen;
      }
    }
    if (!removed) break;
  }
  ::rmdir(heldName);
}

std::string RunFileName(const std::string& tempDir, size_t runNumber) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%03zu", runNumber);
  return tempDir + "/" + digits;
}

}  // namespace sorter
