#include "platform/record_sharing.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

struct OpenRecordFile {
  const void* owner;
  dev_t device;
  ino_t inode;
  bool stale;
};

// A handful of files are open at any time, so a plain list is the fastest.
// It is never destroyed: record files that live as long as the program (the
// database in use) unregister from it during the exit.
std::vector<OpenRecordFile>& OpenFiles() {
  static auto* files = new std::vector<OpenRecordFile>;
  return *files;
}

OpenRecordFile* Find(const void* owner) {
  for (OpenRecordFile& file : OpenFiles()) {
    if (file.owner == owner) return &file;
  }
  return nullptr;
}

}  // namespace

void RegisterRecordFile(const void* owner, int fd) {
  UnregisterRecordFile(owner);
  struct stat info;
  if (fstat(fd, &info) != 0) return;
  OpenFiles().push_back({owner, info.st_dev, info.st_ino, false});
}

void UnregisterRecordFile(const void* owner) {
  auto& files = OpenFiles();
  files.erase(std::remove_if(files.begin(), files.end(),
                             [owner](const OpenRecordFile& file) { return file.owner == owner; }),
              files.end());
}

void NoteRecordWrite(const void* writer) {
  if (OpenFiles().size() < 2) return;
  const OpenRecordFile* source = Find(writer);
  if (source == nullptr) return;
  for (OpenRecordFile& file : OpenFiles()) {
    bool sameFile = file.device == source->device && file.inode == source->inode;
    if (sameFile && file.owner != writer) file.stale = true;
  }
}

bool TakeRecordCacheStale(const void* owner) {
  OpenRecordFile* file = Find(owner);
  if (file == nullptr || !file->stale) return false;
  file->stale = false;
  return true;
}

}  // namespace platform
