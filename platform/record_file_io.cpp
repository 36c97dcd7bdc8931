// Reading and writing records through the block cache of RecordFile.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos_error.h"
#include "platform/host_file.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/record_sharing.h"

namespace platform {

namespace {
// Large enough that a walk through a million records takes a few hundred reads.
constexpr size_t kCacheBytes = 256 * 1024;

int64_t SizeOf(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

}  // namespace

// A write that stops part way (a full disk, a file-size limit) may already
// have put some of its bytes into the file. What it replaces is kept before
// it starts and what it added is cut off again, so that the file is as it
// was: a database never ends in part of a record, nor holds half a new one.
// Should the repair fail too, the write's own failure is still the one
// reported.
//
// Records the cache holds (a record read and written back: a delete, a
// duplicate mark, a conversion) need no copy: the cache keeps them until the
// write succeeds, and such a write cannot grow the file.
const uint8_t* RecordFile::CachedRecords(int count) const {
  if (position_ < cacheFirst_ || position_ + count > cacheFirst_ + cacheCount_) return nullptr;
  return &cache_[(position_ - cacheFirst_) * recordSize_];
}

// Returns the file's size before the write.
int64_t RecordFile::KeepReplacedBytes(int64_t offset, size_t bytes) {
  int64_t sizeBefore = SizeOf(fd_);
  int64_t replaced = std::min<int64_t>(sizeBefore, offset + static_cast<int64_t>(bytes)) - offset;
  replacedBytes_.resize(replaced > 0 ? static_cast<size_t>(replaced) : 0);
  if (!replacedBytes_.empty() && ReadFullyAt(fd_, replacedBytes_.data(), replacedBytes_.size(), offset) !=
                                     static_cast<ssize_t>(replacedBytes_.size())) {
    replacedBytes_.clear();
  }
  return sizeBefore;
}

void RecordFile::UndoFailedWrite(int64_t offset, int64_t sizeBefore) {
  if (sizeBefore >= 0 && SizeOf(fd_) > sizeBefore) {
    int ignored = ftruncate(fd_, sizeBefore);
    (void)ignored;
  }
  if (!replacedBytes_.empty()) WriteFullyAt(fd_, replacedBytes_.data(), replacedBytes_.size(), offset);
}

void RecordFile::DropCache() {
  cacheFirst_ = 0;
  cacheCount_ = 0;
}

// Reads the block of whole records that starts at record. False when not a
// single whole record is there; a host failure is left pending, the end of
// the file is left to the caller.
bool RecordFile::FillCache(int64_t record) {
  DropCache();
  size_t perBlock = std::max<size_t>(1, kCacheBytes / recordSize_);
  cache_.resize(perBlock * recordSize_);
  ssize_t got = ReadFullyAt(fd_, cache_.data(), cache_.size(), record * recordSize_);
  if (got < 0) {
    SetIOResult(ReadFailureCode(errno));
    return false;
  }
  cacheFirst_ = record;
  cacheCount_ = got / recordSize_;
  return cacheCount_ > 0;
}

void RecordFile::Read(void* record) {
  int done = 0;
  BlockRead(record, 1, &done);
  if (done == 0) SetIOResult(kDosReadError);
}

void RecordFile::BlockRead(void* records, int count, int* done) {
  int got = 0;
  if (!Skip() && fd_ < 0) SetIOResult(kDosFileNotOpen);
  if (!Skip() && fd_ >= 0) {
    if (TakeRecordCacheStale(this)) DropCache();
    auto* out = static_cast<uint8_t*>(records);
    while (got < count) {
      bool cached = position_ >= cacheFirst_ && position_ < cacheFirst_ + cacheCount_;
      if (!cached && !FillCache(position_)) break;
      int64_t take = std::min<int64_t>(count - got, cacheFirst_ + cacheCount_ - position_);
      std::memcpy(out + static_cast<size_t>(got) * recordSize_,
                  &cache_[(position_ - cacheFirst_) * recordSize_], take * recordSize_);
      got += take;
      position_ += take;
    }
  }
  if (done != nullptr) *done = got;
}

void RecordFile::Write(const void* record) { BlockWrite(record, 1); }

// The records written replace their copies in the cache; a failed write is
// undone and the cache dropped, since the write may have changed the file
// before the undo.
void RecordFile::BlockWrite(const void* records, int count) {
  if (Skip() || count <= 0) return;
  if (fd_ < 0) {
    SetIOResult(kDosFileNotOpen);
    return;
  }
  size_t bytes = static_cast<size_t>(count) * recordSize_;
  int64_t offset = position_ * recordSize_;
  const uint8_t* cached = CachedRecords(count);
  int64_t sizeBefore = cached != nullptr ? -1 : KeepReplacedBytes(offset, bytes);
  if (!WriteFullyAt(fd_, records, bytes, offset)) {
    int failure = errno;
    if (cached != nullptr) {
      WriteFullyAt(fd_, cached, bytes, offset);
    } else {
      UndoFailedWrite(offset, sizeBefore);
    }
    SetIOResult(WriteFailureCode(failure));
    DropCache();
    return;
  }
  NoteRecordWrite(this);
  int64_t first = std::max(position_, cacheFirst_);
  int64_t end = std::min(position_ + count, cacheFirst_ + cacheCount_);
  if (first < end) {
    std::memcpy(&cache_[(first - cacheFirst_) * recordSize_],
                static_cast<const uint8_t*>(records) + (first - position_) * recordSize_,
                (end - first) * recordSize_);
  }
  position_ += count;
}

}  // namespace platform
