// Typed files of fixed-size records. Reads are served from a block of whole
// records read at once; writes go to the file at the position and are copied
// into the block, so what is read back is always what was written.
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_error.h"
#include "platform/dos_name.h"
#include "platform/host_file.h"
#include "platform/io_result.h"
#include "platform/record_sharing.h"

namespace platform {

namespace {

// Far beyond any real file, and small enough that no offset can overflow.
constexpr int64_t kLargestOffset = INT64_C(1) << 60;

int FlagsFor(OpenMode mode) {
  switch (mode) {
    case OpenMode::ReadOnly:
      return O_RDONLY;
    case OpenMode::WriteOnly:
      return O_WRONLY;
    case OpenMode::ReadWrite:
      break;
  }
  return O_RDWR;
}

int Fail(int code) {
  SetIOResult(code);
  return IOResult();
}

}  // namespace

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
  UnregisterRecordFile(this);
}

void RecordFile::Assign(const std::string& dosName) { name_ = dosName; }

bool RecordFile::Skip() const { return PendingIOResult() != 0; }

int RecordFile::Reset(int recordSize, OpenMode mode) { return Open(FlagsFor(mode), recordSize); }

int RecordFile::Rewrite(int recordSize) { return Open(O_RDWR | O_CREAT | O_TRUNC, recordSize); }

int RecordFile::Open(int flags, int recordSize) {
  if (Skip()) return IOResult();
  if (recordSize < 1) return Fail(kDosInvalidAccessCode);
  int code = fd_ >= 0 ? Close() : kDosOk;
  if (code != kDosOk) return code;
  hostName_ = HostPathToOpen(name_);
  code = OpenHostFile(hostName_, flags, &fd_);
  if (code != kDosOk) return Fail(code);
  RegisterRecordFile(this, fd_);
  recordSize_ = recordSize;
  position_ = 0;
  DropCache();
  return kDosOk;
}

// The handle is given back even while a failure is pending, so a failed run
// of reads never leaks it; the code returned is still the first failure.
int RecordFile::Close() {
  if (fd_ < 0) {
    SetIOResult(kDosFileNotOpen);
    return IOResult();
  }
  if (::close(fd_) != 0 && errno != EINTR) SetIOResult(WriteFailureCode(errno));
  fd_ = -1;
  UnregisterRecordFile(this);
  DropCache();
  return IOResult();
}

// A negative or absurd record number is refused with 100, the code of a
// read past the end, since every seek of the program precedes a read or a
// write and is reported as one.
int RecordFile::Seek(int64_t record) {
  if (Skip()) return IOResult();
  if (fd_ < 0) {
    SetIOResult(kDosFileNotOpen);
  } else if (record < 0 || record > kLargestOffset / recordSize_) {
    SetIOResult(kDosReadError);
  } else {
    position_ = record;
  }
  return IOResult();
}

int RecordFile::Truncate() {
  if (Skip()) return IOResult();
  if (fd_ < 0) {
    SetIOResult(kDosFileNotOpen);
  } else if (ftruncate(fd_, position_ * recordSize_) != 0) {
    SetIOResult(errno == EINVAL ? kDosNotOpenForOutput : WriteFailureCode(errno));
  } else {
    DropCache();
    NoteRecordWrite(this);
  }
  return IOResult();
}

// Devices cannot be flushed and need not be; their EINVAL is no failure.
int RecordFile::Commit() {
  if (Skip()) return IOResult();
  if (fd_ < 0) {
    SetIOResult(kDosFileNotOpen);
  } else if (fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
    SetIOResult(WriteFailureCode(errno));
  }
  return IOResult();
}

int64_t RecordFile::FileSize() {
  if (Skip()) return 0;
  struct stat info;
  if (fd_ < 0) {
    SetIOResult(kDosFileNotOpen);
    return 0;
  }
  if (fstat(fd_, &info) != 0) {
    SetIOResult(ReadFailureCode(errno));
    return 0;
  }
  return info.st_size / recordSize_;
}

// A pending failure or a closed file answers true, so that no loop over the
// records can run forever on a broken file.
bool RecordFile::Eof() {
  if (Skip()) return true;
  if (fd_ >= 0 && position_ >= cacheFirst_ && position_ < cacheFirst_ + cacheCount_) {
    return false;
  }
  int64_t size = FileSize();
  return Skip() || position_ >= size;
}

}  // namespace platform
